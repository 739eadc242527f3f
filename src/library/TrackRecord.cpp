// The key table of a track record and the typed slots behind it.
#include "library/TrackRecord.h"

namespace sorrel {

namespace {

// Keeps a track's values by kind: texts end to end in one buffer, numbers and dates in fixed
// arrays, booleans in a bitset. A constant table gives a key its name, kind and slot, and the
// typed reads and writes consult it to refuse a key of another kind. Access by name first turns
// the name into a key, then follows the same path. The present bits decide whether a value exists,
// so a write must set the key's bit and a read must test it before using the slot.
struct KeyInfo {
    std::string_view name;
    TrackValueKind kind;
    uint8_t slot; // index into the slot array of the key's kind (booleans use the key's index)
};

using K = TrackValueKind;

// Order matches TrackKey.
constexpr std::array<KeyInfo, trackKeyCount> keyTable{{
    {"pid", K::Text, 0},
    {"title", K::Text, 1},
    {"artist", K::Text, 2},
    {"album", K::Text, 3},
    {"album_artist", K::Text, 4},
    {"composer", K::Text, 5},
    {"comment", K::Text, 6},
    {"grouping", K::Text, 7},
    {"description", K::Text, 8},
    {"description_long", K::Text, 9},
    {"duration", K::Int64, 0},
    {"totalTracks", K::Int32, 0},
    {"trackNumber", K::Int32, 1},
    {"year", K::Int32, 2},
    {"added", K::Date, 1},
    {"is_song", K::Boolean, 0},
    {"is_audio_book", K::Boolean, 0},
    {"is_music_video", K::Boolean, 0},
    {"is_movie", K::Boolean, 0},
    {"is_tv_show", K::Boolean, 0},
    {"is_ringtone", K::Boolean, 0},
    {"is_rental", K::Boolean, 0},
    {"is_itunes_u", K::Boolean, 0},
    {"is_podcast", K::Boolean, 0},
    {"is_voice_memo", K::Boolean, 0},
    {"content_rating", K::Int32, 3},
    {"content_rating_level", K::Int32, 4},
    {"is_compilation", K::Boolean, 0},
    {"artwork_status", K::Int32, 5},
    {"artwork_cache_id", K::Int32, 6},
    {"disc_number", K::Int32, 7},
    {"disc_count", K::Int32, 8},
    {"category_id", K::Int32, 9},
    {"location", K::Text, 10},
    {"genre", K::Text, 11},
    {"fileType", K::Text, 12},
    {"size", K::Text, 13},
    {"ext", K::Text, 14},
    {"stars", K::Int32, 10},
    {"playCount", K::Int32, 11},
    {"audioFormat", K::Int32, 12},
    {"bitRate", K::Int32, 13},
    {"sampleRate", K::Int32, 14},
    {"checked", K::Boolean, 0},
}};

// The key's number is the row, with no bounds check. The array takes its length from the enum, so
// a key added there without a row still compiles, leaving an empty-named text entry on slot 0, the
// slot of "pid", at the end.
const KeyInfo& info(TrackKey key)
{
    return keyTable[static_cast<size_t>(key)];
}

} // namespace

std::optional<TrackKey> TrackRecord::keyNamed(std::string_view name)
{
    // Names match exactly, case included. The row found is the key's number: "title" is row 1,
    // hence TrackKey::title.
    for (size_t i = 0; i < keyTable.size(); ++i) {
        if (keyTable[i].name == name)
            return static_cast<TrackKey>(i);
    }
    return std::nullopt;
}

std::string_view TrackRecord::nameOf(TrackKey key)
{
    return info(key).name;
}

TrackValueKind TrackRecord::kindOf(TrackKey key)
{
    return info(key).kind;
}

bool TrackRecord::has(std::string_view name) const
{
    const auto key = keyNamed(name);
    return key && has(*key);
}

std::optional<TrackValue> TrackRecord::value(TrackKey key) const
{
    if (!has(key))
        return std::nullopt;
    // The key is present and each case reads with the kind it matched, so the optionals
    // dereferenced below hold a value.
    switch (kindOf(key)) {
    case K::Text:
        return TrackValue(std::string(*text(key)));
    case K::Int32:
        return TrackValue(*int32(key));
    case K::Int64:
        return TrackValue(*int64(key));
    case K::Boolean:
        return TrackValue(*boolean(key));
    case K::Date:
        return TrackValue(*date(key));
    }
    return std::nullopt;
}

std::optional<TrackValue> TrackRecord::value(std::string_view name) const
{
    const auto key = keyNamed(name);
    if (!key)
        return std::nullopt;
    return value(*key);
}

// The view points into the shared buffer, so a later write or removal of any text in this record
// can leave it stale. Copy it first, as value() does.
std::optional<std::string_view> TrackRecord::text(TrackKey key) const
{
    const KeyInfo& k = info(key);
    if (k.kind != K::Text || !has(key))
        return std::nullopt;
    // A text begins where the slot before it ends; slot 0 has none before it. With pid "12" and
    // title "Abc" the ends start 2, 5, so the title begins at 2 and is 3 long.
    const uint32_t begin = k.slot == 0 ? 0 : textEnds[k.slot - 1];
    return std::string_view(texts).substr(begin, textEnds[k.slot] - begin);
}

std::optional<int32_t> TrackRecord::int32(TrackKey key) const
{
    const KeyInfo& k = info(key);
    // An unset slot holds 0 too; only the present bit tells it from a stored 0.
    if (k.kind != K::Int32 || !has(key))
        return std::nullopt;
    return int32s[k.slot];
}

std::optional<int64_t> TrackRecord::int64(TrackKey key) const
{
    const KeyInfo& k = info(key);
    if (k.kind != K::Int64 || !has(key))
        return std::nullopt;
    return int64s[k.slot];
}

std::optional<bool> TrackRecord::boolean(TrackKey key) const
{
    if (kindOf(key) != K::Boolean || !has(key))
        return std::nullopt;
    // Booleans are found by the key's own number; their slot in the table is not used.
    return booleans.test(index(key));
}

std::optional<TrackDate> TrackRecord::date(TrackKey key) const
{
    const KeyInfo& k = info(key);
    if (k.kind != K::Date || !has(key))
        return std::nullopt;
    return TrackDate{int64s[k.slot]};
}

// An empty text still marks the key present, so it reads as "" and not as absent.
bool TrackRecord::setText(TrackKey key, std::string_view newText)
{
    const KeyInfo& k = info(key);
    if (k.kind != K::Text)
        return false;
    const uint32_t begin = k.slot == 0 ? 0 : textEnds[k.slot - 1];
    const uint32_t oldLength = textEnds[k.slot] - begin;
    texts.replace(begin, oldLength, newText);
    // Signed, as a shorter text moves the ends back. Replacing title "Abc" by "Hello" after pid
    // "12" gives 5 - 3 = 2, and the title's end goes from 5 to 7.
    const auto delta = static_cast<int64_t>(newText.size()) - static_cast<int64_t>(oldLength);
    // The ends of all later slots shift as well, even of empty ones, or their texts would be cut
    // at the wrong places.
    for (size_t slot = k.slot; slot < textSlots; ++slot)
        textEnds[slot] = static_cast<uint32_t>(static_cast<int64_t>(textEnds[slot]) + delta);
    present.set(index(key));
    return true;
}

// Gathers a view of each slot, old or new, then builds a fresh buffer from them. The old buffer
// stays untouched until the swap, which keeps those views valid while they are copied.
bool TrackRecord::setTexts(std::span<const std::pair<TrackKey, std::string_view>> entries)
{
    std::array<std::string_view, textSlots> slots;
    if (!texts.empty()) {
        for (size_t slot = 0; slot < textSlots; ++slot) {
            const uint32_t begin = slot == 0 ? 0 : textEnds[slot - 1];
            slots[slot] = std::string_view(texts).substr(begin, textEnds[slot] - begin);
        }
    }
    // A key given twice keeps its last text. The refusal must come before any end or present bit
    // is written, so that a failed call changes nothing.
    for (const auto& [key, newText] : entries) {
        const KeyInfo& k = info(key);
        if (k.kind != K::Text)
            return false;
        slots[k.slot] = newText;
    }
    size_t total = 0;
    for (const std::string_view text : slots)
        total += text.size();
    std::string built;
    built.reserve(total);
    for (size_t slot = 0; slot < textSlots; ++slot) {
        if (!slots[slot].empty())
            built.append(slots[slot]);
        // Written for empty slots too: their end equals the previous one, which makes their length
        // 0.
        textEnds[slot] = static_cast<uint32_t>(built.size());
    }
    texts.swap(built);
    for (const auto& entry : entries)
        present.set(index(entry.first));
    return true;
}

bool TrackRecord::setNumbers(std::span<const std::pair<TrackKey, int64_t>> entries)
{
    // Checks all keys before the first write, so a text key late in the list cannot leave the
    // earlier ones stored.
    for (const auto& entry : entries) {
        if (info(entry.first).kind == K::Text)
            return false;
    }
    for (const auto& [key, number] : entries) {
        const KeyInfo& k = info(key);
        switch (k.kind) {
        case K::Int32:
            // Keeps the low 32 bits: 4294967297 is stored as 1.
            int32s[k.slot] = static_cast<int32_t>(number);
            break;
        case K::Int64:
        case K::Date:
            int64s[k.slot] = number;
            break;
        case K::Boolean:
            // Narrowed before the test, so 4294967296 reads as false although it is not 0.
            booleans.set(index(key), static_cast<int32_t>(number) != 0);
            break;
        case K::Text:
            break;
        }
        present.set(index(key));
    }
    return true;
}

bool TrackRecord::setInt32(TrackKey key, int32_t number)
{
    const KeyInfo& k = info(key);
    if (k.kind != K::Int32)
        return false;
    int32s[k.slot] = number;
    present.set(index(key));
    return true;
}

bool TrackRecord::setInt64(TrackKey key, int64_t number)
{
    const KeyInfo& k = info(key);
    if (k.kind != K::Int64)
        return false;
    int64s[k.slot] = number;
    present.set(index(key));
    return true;
}

bool TrackRecord::setBoolean(TrackKey key, bool flag)
{
    if (kindOf(key) != K::Boolean)
        return false;
    booleans.set(index(key), flag);
    present.set(index(key));
    return true;
}

bool TrackRecord::setDate(TrackKey key, TrackDate when)
{
    const KeyInfo& k = info(key);
    if (k.kind != K::Date)
        return false;
    int64s[k.slot] = when.secondsSince2001;
    present.set(index(key));
    return true;
}

// The type held by the variant picks the setter, with no conversion between kinds: an int32_t
// given for "duration", an Int64 key, is refused.
bool TrackRecord::set(TrackKey key, const TrackValue& newValue)
{
    return std::visit(
        [&](const auto& v) -> bool {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return setText(key, v);
            else if constexpr (std::is_same_v<V, int32_t>)
                return setInt32(key, v);
            else if constexpr (std::is_same_v<V, int64_t>)
                return setInt64(key, v);
            else if constexpr (std::is_same_v<V, bool>)
                return setBoolean(key, v);
            else
                return setDate(key, v);
        },
        newValue);
}

bool TrackRecord::set(std::string_view name, const TrackValue& newValue)
{
    const auto key = keyNamed(name);
    return key && set(*key, newValue);
}

void TrackRecord::remove(TrackKey key)
{
    if (kindOf(key) == K::Text && has(key))
        setText(key, {}); // give the text's bytes back
    // Must follow setText(), which marks the key present again. A number's slot keeps its old
    // value, hidden by the cleared bit.
    present.reset(index(key));
    booleans.reset(index(key));
}

bool TrackRecord::remove(std::string_view name)
{
    const auto key = keyNamed(name);
    if (!key)
        return false;
    remove(*key);
    return true;
}

std::vector<TrackKey> TrackRecord::keys() const
{
    std::vector<TrackKey> result;
    // Bits are numbered like the keys, so the order of the result does not depend on the order of
    // the writes.
    for (size_t i = 0; i < trackKeyCount; ++i) {
        if (present.test(i))
            result.push_back(static_cast<TrackKey>(i));
    }
    return result;
}

} // namespace sorrel

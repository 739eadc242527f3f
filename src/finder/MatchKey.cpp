// Building match keys from records and the match criteria.
#include "finder/MatchKey.h"

#include "finder/LooseText.h"
#include "util/TextFormat.h"

namespace sorrel {

std::string uniqueValueForKey(const std::optional<std::string_view>& value)
{
    if (value && !value->empty())
        return std::string(*value);
    return guid();
}

namespace {

// The length of a fresh identifier from guid().
constexpr size_t identifierLength = 36;

// Whether the value stands for itself. Empty texts are substituted only where asked: an empty
// extension is a real, comparable value.
bool standsForItself(const std::optional<std::string_view>& value, bool substituteEmpty)
{
    return value && (!value->empty() || !substituteEmpty);
}

size_t partLength(const std::optional<std::string_view>& value, bool substituteEmpty)
{
    return (standsForItself(value, substituteEmpty) ? value->size() : identifierLength) + 1;
}

// Same result as appending uniqueValueForKey(value), without a temporary text per part; with
// loose set, the folded value when there is one.
void appendPart(std::string& key, const std::optional<std::string_view>& value,
                bool substituteEmpty, bool loose)
{
    if (!standsForItself(value, substituteEmpty))
        key.append(guid());
    else if (!loose || !appendLooseText(key, *value))
        key.append(*value);
    key.push_back('-');
}

} // namespace

std::string keyForTrack(const TrackRecord& record, const MatchCriteria& criteria)
{
    if (criteria.soundOnly)
        return soundOnlyKey;
    const auto title = criteria.useTitle ? record.text(TrackKey::title) : std::nullopt;
    const auto artist = criteria.useArtist ? record.text(TrackKey::artist) : std::nullopt;
    const auto album = criteria.useAlbum ? record.text(TrackKey::album) : std::nullopt;
    const auto ext = criteria.useExtension ? record.text(TrackKey::ext) : std::nullopt;

    size_t length = 0;
    if (criteria.useTitle)
        length += partLength(title, true);
    if (criteria.useArtist)
        length += partLength(artist, true);
    if (criteria.useAlbum)
        length += partLength(album, true);
    if (criteria.useExtension)
        length += partLength(ext, false);

    // Folding changes the length little; the reserve is for the exact key.
    const bool loose = criteria.looseMatch;
    std::string key;
    key.reserve(length);
    if (criteria.useTitle)
        appendPart(key, title, true, loose);
    if (criteria.useArtist)
        appendPart(key, artist, true, loose);
    if (criteria.useAlbum)
        appendPart(key, album, true, loose);
    if (criteria.useExtension)
        appendPart(key, ext, false, loose);
    return key;
}

} // namespace sorrel

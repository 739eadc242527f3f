// One track of the player's library: a compact map from a fixed key table to typed values.
#pragma once

#include "util/TrackDate.h"

#include <array>
#include <bitset>
#include <compare>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sorrel {

// Every key a record can hold, in the order in which the loader stores them.
enum class TrackKey : uint8_t {
    pid,
    title,
    artist,
    album,
    album_artist,
    composer,
    comment,
    grouping,
    description,
    description_long,
    duration,
    totalTracks,
    trackNumber,
    year,
    added,
    is_song,
    is_audio_book,
    is_music_video,
    is_movie,
    is_tv_show,
    is_ringtone,
    is_rental,
    is_itunes_u,
    is_podcast,
    is_voice_memo,
    content_rating,
    content_rating_level,
    is_compilation,
    artwork_status,
    artwork_cache_id,
    disc_number,
    disc_count,
    category_id,
    location,
    genre,
    fileType,
    size,
    ext,
    stars,
    playCount,
    audioFormat,
    bitRate,
    sampleRate,
    checked,
};
inline constexpr size_t trackKeyCount = static_cast<size_t>(TrackKey::checked) + 1;

enum class TrackValueKind : uint8_t { Text, Int32, Int64, Boolean, Date };

using TrackValue = std::variant<std::string, int32_t, int64_t, bool, TrackDate>;

class TrackRecord {
public:
    // The key table.
    static std::optional<TrackKey> keyNamed(std::string_view name);
    static std::string_view nameOf(TrackKey key);
    static TrackValueKind kindOf(TrackKey key);

    bool has(TrackKey key) const { return present.test(index(key)); }
    bool has(std::string_view name) const;

    // The value under a key, absent when the key is not present (or, by name, unknown).
    std::optional<TrackValue> value(TrackKey key) const;
    std::optional<TrackValue> value(std::string_view name) const;

    // Typed reads; absent when the key is not present. A key of another kind reads as absent.
    std::optional<std::string_view> text(TrackKey key) const;
    std::optional<int32_t> int32(TrackKey key) const;
    std::optional<int64_t> int64(TrackKey key) const;
    std::optional<bool> boolean(TrackKey key) const;
    std::optional<TrackDate> date(TrackKey key) const;

    // Typed writes. A write of the wrong kind for the key changes nothing and answers false.
    bool setText(TrackKey key, std::string_view text);
    bool setInt32(TrackKey key, int32_t number);
    bool setInt64(TrackKey key, int64_t number);
    bool setBoolean(TrackKey key, bool flag);
    bool setDate(TrackKey key, TrackDate when);
    // By key text: false for an unknown key or a value of the wrong kind.
    bool set(std::string_view name, const TrackValue& newValue);
    bool set(TrackKey key, const TrackValue& newValue);

    // Sets several texts in one step, with one allocation; the keys must all be text keys.
    // Other texts stay as they were. False (and nothing changed) when a key is not a text key.
    bool setTexts(std::span<const std::pair<TrackKey, std::string_view>> entries);
    // Sets several keys of the other kinds in one step, each from a 64-bit integer read of its
    // column: an int32 key keeps the low 32 bits, a boolean is true when those bits are not 0,
    // a date takes the value as whole seconds. False (and nothing changed) for a text key.
    bool setNumbers(std::span<const std::pair<TrackKey, int64_t>> entries);

    void remove(TrackKey key);
    bool remove(std::string_view name);

    // The present keys, in table order.
    std::vector<TrackKey> keys() const;

    // Shorthands for the keys that the finder and the table read most.
    // Inline, as the record map reads it at every look-up: "pid" is the first text slot.
    std::string_view pid() const
    {
        return has(TrackKey::pid) ? std::string_view(texts.data(), textEnds[0])
                                  : std::string_view();
    }
    bool isChecked() const { return boolean(TrackKey::checked).value_or(false); }

private:
    static constexpr size_t index(TrackKey key) { return static_cast<size_t>(key); }

    static constexpr size_t textSlots = 15;
    static constexpr size_t int32Slots = 15;
    static constexpr size_t int64Slots = 2; // duration and the "added" date

    // All texts live in one buffer; slot i spans [textEnds[i-1], textEnds[i]).
    std::string texts;
    std::array<uint32_t, textSlots> textEnds{};
    std::array<int32_t, int32Slots> int32s{};
    std::array<int64_t, int64Slots> int64s{};
    std::bitset<trackKeyCount> booleans;
    std::bitset<trackKeyCount> present;
};

using TrackRecordPtr = std::shared_ptr<TrackRecord>;

} // namespace sorrel

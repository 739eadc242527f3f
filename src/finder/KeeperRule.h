// Which copy of a group the marking keeps: the rule the user chose, and its names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sorrel {

enum class KeeperRule : uint8_t {
    // The most played copy, then the earliest added, then the first in group order.
    MostPlayed,
    // Lossless before lossy, then the higher bit rate, then the higher sample rate; then as
    // MostPlayed.
    BestQuality,
    // The higher user rating, then as MostPlayed.
    HighestRated,
};

// "plays", "quality" and "rating": the word of the command line, the JSON and the store.
std::string_view keeperRuleName(KeeperRule rule);
std::optional<KeeperRule> keeperRuleNamed(std::string_view name);

} // namespace sorrel

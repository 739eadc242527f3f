// The names of the keeper rules.
#include "finder/KeeperRule.h"

#include <array>
#include <utility>

namespace sorrel {

namespace {

// Translates rules to words and back through one table, so both directions agree; a new rule needs
// a row here.
constexpr std::array<std::pair<KeeperRule, std::string_view>, 3> names{{
    {KeeperRule::MostPlayed, "plays"},
    {KeeperRule::BestQuality, "quality"},
    {KeeperRule::HighestRated, "rating"},
}};

} // namespace

std::string_view keeperRuleName(KeeperRule rule)
{
    for (const auto& [known, name] : names) {
        if (known == rule)
            return name;
    }
    // A rule without a row gets the first row's word, "plays", so the order of the rows matters.
    return names.front().second;
}

std::optional<KeeperRule> keeperRuleNamed(std::string_view name)
{
    for (const auto& [rule, known] : names) {
        if (known == name)
            return rule;
    }
    return std::nullopt;
}

} // namespace sorrel

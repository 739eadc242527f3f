// Reading the match criteria from the settings store.
#include "session/StoredCriteria.h"

#include "settings/Settings.h"

namespace sorrel {

// Gathers the stored choices into one MatchCriteria value, so a caller holding it is untouched by
// later changes to the settings.
MatchCriteria storedCriteria()
{
    const Settings& settings = Settings::settings();
    MatchCriteria criteria;
    criteria.useTitle = settings.useTitle();
    criteria.useArtist = settings.useArtist();
    criteria.useAlbum = settings.useAlbum();
    criteria.useExtension = settings.useExtension();
    criteria.looseMatch = settings.looseMatch();
    criteria.useLength = settings.useLength();
    // A word that names no rule falls back to MostPlayed, so a rule is set whatever the store
    // holds.
    criteria.keepBy = keeperRuleNamed(settings.keepBy()).value_or(KeeperRule::MostPlayed);
    criteria.useSound = settings.useSound();
    criteria.soundOnly = settings.soundOnly();
    return criteria;
}

} // namespace sorrel

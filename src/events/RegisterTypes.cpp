#include "events/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "events/level_rush/LevelRushConfig.h"
#include "events/level_rush/LevelRushManager.h"
#include "events/tournament/TournamentConfig.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::events {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TypeModule& module = registry.Game();
    module.Add<TournamentPrizeConfig>("TournamentPrizeConfig")
        .Json("RankTo", &TournamentPrizeConfig::rankTo)
        .Json("RankFrom", &TournamentPrizeConfig::rankFrom)
        .Json("Reward", &TournamentPrizeConfig::rewards);
    module.Add<TournamentRankConfig>("TournamentRankConfig")
        .Json("Identifier", &TournamentRankConfig::identifier)
        .Json("Prizes", &TournamentRankConfig::prizes);
    module.Add<TournamentConfig>("TournamentConfig")
        .Attributes(runtime::ConfigProviderAttribute{"TournamentConfig"})
        .Json("LevelNrRequiredForTournament", &TournamentConfig::levelNrRequiredForTournament)
        .Json("LevelNrRequiredForSilverTournament", &TournamentConfig::levelNrRequiredForSilverTournament)
        .Json("LevelNrRequiredForGoldTournament", &TournamentConfig::levelNrRequiredForGoldTournament)
        .Json("LifeRegenerationTime", &TournamentConfig::lifeRegenerationTime)
        .Json("LifeRegenerationMaxCount", &TournamentConfig::lifeRegenerationMaxCount)
        .Json("Ranks", &TournamentConfig::ranks);
    LevelRushConfig::RegisterTypes(module);
    LevelRushManager::RegisterTypes(module);
}

} // namespace fizzmere::events

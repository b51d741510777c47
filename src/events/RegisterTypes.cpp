#include "events/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "events/leaderboards/LeaderboardManager.h"
#include "events/level_rush/LevelRushConfig.h"
#include "events/tournament/TournamentCloudManager.h"
#include "events/tournament/TournamentConfig.h"
#include "events/tournament/TournamentLevelDatabase.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/TournamentSetup.h"
#include "events/tournament/views/RegisterTournamentViewTypes.h"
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
    module.Add<TournamentRank>("TournamentRank")
        .Values({{"None", TournamentRank::None},
                 {"Bronze", TournamentRank::Bronze},
                 {"Silver", TournamentRank::Silver},
                 {"Gold", TournamentRank::Gold}});
    TournamentSetup::RegisterTypes(module);
    TournamentCloudManager::RegisterTypes(module);
    TournamentManager::RegisterTypes(module);
    module.Add<TournamentCollectionAsset>("Fizzmere.TournamentCollectionAsset").Base<level::LevelGroupAsset>();
    module.Add<TournamentLevelDatabase>();
    LocalScore::RegisterTypes(module);
    CloudScore::RegisterTypes(module);
    module.Add<LevelRushConfig::Reward>("LevelRushConfig.Reward")
        .Json("LevelIndex", &LevelRushConfig::Reward::levelIndex)
        .Json("Items", &LevelRushConfig::Reward::items);
    RegisterTournamentViewTypes(module);
}

} // namespace fizzmere::events

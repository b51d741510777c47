/*
 * Registers the types of the events with the game's type module. Plain config types are described
 * here in full, as chains that tie each JSON key to a member, while the managers, views and popups
 * add their own types through functions that are handed the same module. The calls run from top to
 * bottom, so the place of a call decides where its types stand in the order.
 */
#include "events/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "events/leaderboards/LeaderboardManager.h"
#include "events/level_dash/LevelDashConfig.h"
#include "events/level_dash/LevelDashManager.h"
#include "events/level_dash/LevelDashMapButton.h"
#include "events/level_dash/LevelDashPopups.h"
#include "events/level_dash/LevelDashViewController.h"
#include "events/level_rush/LevelRushConfig.h"
#include "events/level_rush/LevelRushManager.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "events/star_tournament/StarTournamentConfig.h"
#include "events/star_tournament/StarTournamentManager.h"
#include "events/star_tournament/views/RegisterStarTournamentViewTypes.h"
#include "events/tournament/TournamentCloudManager.h"
#include "events/tournament/TournamentConfig.h"
#include "events/tournament/TournamentLevelDatabase.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/TournamentSetup.h"
#include "events/tournament/views/RegisterTournamentViewTypes.h"
#include "events/treasure_hunt/TreasureHuntManager.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::events {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TypeModule& module = registry.Game();
    // A key is a string of its own and need not match its member: "Reward", in the singular, fills
    // `rewards`. Renaming a member leaves existing data readable, while renaming a key makes the
    // old one unknown, and unknown keys are skipped.
    module.Add<TournamentPrizeConfig>("TournamentPrizeConfig")
        .Json("RankTo", &TournamentPrizeConfig::rankTo)
        .Json("RankFrom", &TournamentPrizeConfig::rankFrom)
        .Json("Reward", &TournamentPrizeConfig::rewards);
    module.Add<TournamentRankConfig>("TournamentRankConfig")
        .Json("Identifier", &TournamentRankConfig::identifier)
        .Json("Prizes", &TournamentRankConfig::prizes);
    // The attribute holds a name separate from the registered one. The two are equal here and in
    // the other configs below that carry the attribute, so a rename has to consider both strings.
    module.Add<TournamentConfig>("TournamentConfig")
        .Attributes(runtime::ConfigProviderAttribute{"TournamentConfig"})
        .Json("LevelNrRequiredForTournament", &TournamentConfig::levelNrRequiredForTournament)
        .Json("LevelNrRequiredForSilverTournament", &TournamentConfig::levelNrRequiredForSilverTournament)
        .Json("LevelNrRequiredForGoldTournament", &TournamentConfig::levelNrRequiredForGoldTournament)
        .Json("LifeRegenerationTime", &TournamentConfig::lifeRegenerationTime)
        .Json("LifeRegenerationMaxCount", &TournamentConfig::lifeRegenerationMaxCount)
        .Json("Ranks", &TournamentConfig::ranks);
    // Each enumerator is paired with its text by hand, so a new rank needs a row here too.
    module.Add<TournamentRank>("TournamentRank")
        .Values({{"None", TournamentRank::None},
                 {"Bronze", TournamentRank::Bronze},
                 {"Silver", TournamentRank::Silver},
                 {"Gold", TournamentRank::Gold}});
    TournamentSetup::RegisterTypes(module);
    TournamentCloudManager::RegisterTypes(module);
    TournamentManager::RegisterTypes(module);
    // This name has a prefix, unlike the bare ones around it, and the parent type is stated
    // through Base. The database after it passes no name at all.
    module.Add<TournamentCollectionAsset>("Fizzmere.TournamentCollectionAsset").Base<level::LevelGroupAsset>();
    module.Add<TournamentLevelDatabase>();
    LocalScore::RegisterTypes(module);
    CloudScore::RegisterTypes(module);
    // The retired "Package" of a reward is skipped like any unknown key.
    module.Add<LevelDashConfig::Reward>("LevelDashConfig.Reward")
        .Json("Rank", &LevelDashConfig::Reward::rank)
        .Json("Items", &LevelDashConfig::Reward::items);
    module.Add<LevelDashConfig>("LevelDashConfig")
        .Attributes(runtime::ConfigProviderAttribute{"LevelDashConfig"})
        .Json("Enabled", &LevelDashConfig::featureEnabled)
        .Json("LevelRequired", &LevelDashConfig::levelRequired)
        .Json("MinimumRequiredLevels", &LevelDashConfig::minimumRequiredLevels)
        .Json("Rewards", &LevelDashConfig::rewards)
        .Json("FeatureNotificationSettings", &LevelDashConfig::featureNotificationSettings);
    LevelDashManager::RegisterTypes(module);
    LevelDashViewController::RegisterTypes(module);
    RegisterLevelDashPopupTypes(module);
    LevelDashMapButton::RegisterTypes(module);
    // Both event configs nest a Reward with the same two keys; the outer type's name in front
    // keeps the two registered names apart.
    module.Add<StarTournamentConfig::Reward>("StarTournamentConfig.Reward")
        .Json("Rank", &StarTournamentConfig::Reward::rank)
        .Json("Items", &StarTournamentConfig::Reward::items);
    module.Add<StarTournamentConfig>("StarTournamentConfig")
        .Attributes(runtime::ConfigProviderAttribute{"StarTournamentConfig"})
        .Json("Enabled", &StarTournamentConfig::featureEnabled)
        .Json("LevelRequired", &StarTournamentConfig::levelRequired)
        .Json("Rewards", &StarTournamentConfig::rewards)
        .Json("FeatureNotificationSettings", &StarTournamentConfig::featureNotificationSettings);
    StarTournamentManager::RegisterTypes(module);
    RegisterStarTournamentViewTypes(module);
    RegisterTournamentViewTypes(module);
    OneLifeChallengeManager::RegisterTypes(module);
    TreasureHuntManager::RegisterTypes(module);
    LevelRushConfig::RegisterTypes(module);
    // A call added after this one leaves the order of the types above unchanged, while one put in
    // between moves all that follow.
    LevelRushManager::RegisterTypes(module);
}

} // namespace fizzmere::events

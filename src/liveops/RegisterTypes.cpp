/*
 * Gathers the type registration of the live features in one function that hands each feature its
 * place in the registry. Most features register into a package of their own name, while some
 * views, a database and the console commands go straight into the game's own types. The order of
 * the calls is part of the result, so a new feature's place among them matters.
 */
#include "liveops/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "liveops/ab_tests/RegisterAbTestTypes.h"
#include "liveops/ask_for_notification/AskForNotifications.h"
#include "liveops/deep_links/DeepLinksController.h"
#include "liveops/engagement_rewards/ClaimFlow.h"
#include "liveops/engagement_rewards/EngagementRewards.h"
#include "liveops/engagement_rewards/EngagementRewardsConsoleCommands.h"
#include "liveops/features/RegisterFeatureTypes.h"
#include "liveops/hard_levels/HardLevels.h"
#include "liveops/hot_streak/HotStreakLifeSaver.h"
#include "liveops/hot_streak/HotStreakManager.h"
#include "liveops/hot_streak/HotStreakMapButton.h"
#include "liveops/hot_streak/HotStreakProgressView.h"
#include "liveops/level_release/LevelReleaseFeatureHandler.h"
#include "liveops/surveys/RegisterSurveyTypes.h"

namespace fizzmere::liveops {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    ab_tests::RegisterAbTestTypes(registry);
    // The A/B tests above receive the whole registry and choose their place in it themselves; from
    // here on a feature's function gets just the one package it fills.
    RegisterFeatureTypes(registry.Package("feature-manager"));
    LevelReleaseFeatureHandler::RegisterTypes(registry.Package("level-release"));
    hot_streak::HotStreakManager::RegisterTypes(registry.Package("hot-streak"));
    // These hot streak types go to the game's types, not to the hot-streak package that the
    // manager fills.
    registry.Game().Add<hot_streak::HotStreakProgressView>();
    registry.Game().Add<hot_streak::HotStreakLifeSaverMovesPanel, hot_streak::HotStreakDatabase>();
    registry.Game().Add<hot_streak::HotStreakMapButton, hot_streak::FZMHotStreakMapButton>();
    hard_levels::RegisterHardLevelsTypes(registry.Package("hard-levels"));
    surveys::RegisterSurveyTypes(registry.Package("surveys"));
    deep_links::RegisterDeepLinkTypes(registry.Package("deep-links"));
    engagement_rewards::RegisterEngagementRewardTypes(registry.Package("engagement-rewards"));
    // Names the same package as the line before, so the claim flow's types follow the rewards' own
    // there.
    engagement_rewards::RegisterClaimFlowTypes(registry.Package("engagement-rewards"));
    registry.Game().Add<engagement_rewards::PrintPendingRewardIdentifiersConsoleCommand>();
    registry.Game().Add<engagement_rewards::GetRewardsConsoleCommand>();
    registry.Game().Add<engagement_rewards::ConsumeRewardsConsoleCommand>();
    ask_for_notification::RegisterAskForNotificationTypes(registry.Package("ask-for-notifications"));
}

} // namespace fizzmere::liveops

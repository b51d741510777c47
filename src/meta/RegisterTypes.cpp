/*
 * Fills the registry's game module with the types of daily quests, lives, reviews, statistics,
 * bonus drops, achievements, story, one-life challenge, like-us and level rush. Managers and a few
 * others bring their types through their own static function, while views are passed directly to
 * Add. Everything goes through one function because the sequence of the calls is itself part of
 * the result.
 */
#include "meta/RegisterTypes.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "meta/achievements/AchievementItem.h"
#include "meta/achievements/AchievementsManager.h"
#include "meta/achievements/AchievementsMapButton.h"
#include "meta/achievements/AchievementsNotificationView.h"
#include "meta/achievements/AchievementsView.h"
#include "meta/bonus_drops/BonusDropInfoView.h"
#include "meta/bonus_drops/BonusDropManager.h"
#include "meta/bonus_drops/BonusDropMapButton.h"
#include "meta/bonus_drops/BonusDropRewardView.h"
#include "meta/bonus_drops/BonusDropUI.h"
#include "meta/daily_quests/DailyQuestConfig.h"
#include "meta/daily_quests/DailyQuestManager.h"
#include "meta/daily_quests/DailyQuestNode.h"
#include "meta/daily_quests/DailyQuestNoticeViews.h"
#include "meta/daily_quests/DailyQuestPath.h"
#include "meta/daily_quests/DailyQuestView.h"
#include "meta/level_rush/LevelRushViews.h"
#include "meta/like_us/LikeUsManager.h"
#include "meta/like_us/LikeUsView.h"
#include "meta/lives/LivesManager.h"
#include "meta/one_life_challenge/OneLifeChallengeLevelDot.h"
#include "meta/one_life_challenge/OneLifeChallengeLevelResultView.h"
#include "meta/one_life_challenge/OneLifeChallengeMapView.h"
#include "meta/one_life_challenge/OneLifeChallengeRewardView.h"
#include "meta/one_life_challenge/OneLifeChallengeStartInfoView.h"
#include "meta/review/ReviewManager.h"
#include "meta/stats/GameStatsManager.h"
#include "meta/story/StoryAnimationEvents.h"
#include "meta/story/StoryIntroView.h"
#include "meta/story/StoryOutroView.h"

namespace fizzmere::meta {

// A new type goes beside its feature's other types. Moving an existing call changes the order in
// which scans meet the types, even though the set of types stays the same.
void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    DailyQuestManager::RegisterTypes(registry.Game());
    LivesManager::RegisterTypes(registry.Game());
    // Reviews register through a free function, not through a static one of their manager like the
    // features around them.
    RegisterReviewTypes(registry.Game());
    GameStatsManager::RegisterTypes(registry.Game());
    BonusDropManager::RegisterTypes(registry.Game());
    registry.Game()
        .Add<BonusDropUI, BonusDropRewardView, BonusDropInfoView, BonusDropFirstTimeView, BonusDropMapButton>();
    // Brings in the achievement assets, the rewards, the configuration and the saved state. The
    // views are not part of it, which is why they follow in a call of their own.
    AchievementsManager::RegisterTypes(registry.Game());
    registry.Game().Add<AchievementItem, AchievementsView, AchievementsNotificationView, AchievementsMapButton>();
    // The states nested in the intro and outro views are listed by themselves, each after the view
    // that declares it.
    registry.Game()
        .Add<StoryState, StoryStateMachine, StoryIntroView, StoryIntroView::MainState,
             StoryIntroView::StoryIntroViewStates, StoryOutroView, StoryOutroView::ShowMap, StoryOutroView::ScrollBack,
             StoryOutroView::StoryOutroViewStates, StoryAnimationEvents>();
    registry.Game()
        .Add<OneLifeChallengeMapView, OneLifeChallengeMapButtonView, OneLifeChallengeLevelDot,
             OneLifeChallengeLevelResultDot, OneLifeChallengeLevelResultView, OneLifeChallengeRewardView,
             OneLifeChallengeStartInfoView>();
    LikeUsManager::RegisterTypes(registry.Game());
    registry.Game().Add<LikeUsView, LikeUsSideButton>();
    registry.Game().Add<LevelRushStartView, LevelRushEndedView, LevelRushPresentInfoView, LevelRushRewardView>();
    // The daily quest types are split: those of the manager come first in this function, and those
    // of the node, path and views come last. Joining the two groups would change the scan order.
    DailyQuestNode::RegisterTypes(registry.Game());
    registry.Game().Add<DailyQuestSplineNode, DailyQuestSpline, DailyQuestView>();
    registry.Game()
        .Add<DailyQuestUnlockedView, DailyQuestWelcomeView, DailyQuestInfoDaysView, DailyQuestLockedView,
             DailyQuestCompletedView>();
}

} // namespace fizzmere::meta

/*
 * Runs the challenge's own map, asking the manager for the current progress, time and failure
 * state each time it is needed. StartupSequence is the main path: it first plays out the last
 * level's result, then either offers the next level or pays the finished climb, and unless it
 * paid, ends with the timeout check. The same check runs again on timeCheckFiber when the
 * application returns to the foreground. Levels open through ShowLevelStartView, from the startup
 * path or from a tap on the next level's dot, and both paths look at the lives first.
 */
#include "meta/one_life_challenge/OneLifeChallengeMapView.h"

#include "core/types/TypeBuilder.h"
#include "events/one_life_challenge/OneLifeChallengeLevelDatabase.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "level/analytics/Analytics.h"
#include "level/flows/Flow.h"
#include "map/avatars/MapAvatarDataRetrievers.h"
#include "meta/one_life_challenge/OneLifeChallengeLevelDot.h"
#include "meta/one_life_challenge/OneLifeChallengeLevelFlow.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/widgets/LivesOverlay.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::meta {

using events::OneLifeChallengeManager;
using level::LevelProxy;
using ui::UIViewManager;

namespace {

Ref<OneLifeChallengeManager> Manager()
{
    return liveops::FeatureManager::GetFeatureHandler<OneLifeChallengeManager>();
}

int Lives()
{
    return player_state::InventoryManager::Instance()->Lives();
}

} // namespace

void OneLifeChallengeMapView::Describe(TypeBuilder<OneLifeChallengeMapView>& type)
{
    type.Name("OneLifeChallengeMapView")
        .Base<map::MapViewBase>()
        .Method("ReturnToMainMapClicked", &OneLifeChallengeMapView::ReturnToMainMapClicked);
}

LevelProxy OneLifeChallengeMapView::FarthestUnlockedLevel() const
{
    return Manager()->GetNextLevel();
}

LevelProxy OneLifeChallengeMapView::FarthestCompletedLevel() const
{
    // A plain index, never equal to the next level's proxy, so the map never counts all its levels as done.
    const auto database = Manager()->OneLifeChallengeLevelDatabase();
    // Without a level database there is nothing to build a proxy on, so the result is Invalid.
    return database ? LevelProxy(*database, {Manager()->FarthestCompletedLevel()}) : LevelProxy::Invalid;
}

Vector2 OneLifeChallengeMapView::CalculateViewSizeForScreen(Vector2 screenSize)
{
    // A screen height of 0 gives an aspect of 0 instead of a division by zero. The height is fixed
    // at 1280 and the width follows the screen: 1080 x 1920 has an aspect of 0.5625 and gives 720
    // x 1280.
    const float aspect = screenSize.y == 0 ? 0 : screenSize.x / screenSize.y;
    return {aspect * 1280, 1280};
}

const level::MasterContext& OneLifeChallengeMapView::AnalyticsContext() const
{
    return level::MasterContext::OneLifeChallenge;
}

void OneLifeChallengeMapView::ViewWillDisappear()
{
    FeatureMapView::ViewWillDisappear();
    // Stops a check still under way, so that it can't end the event from a view that is going
    // away.
    timeCheckFiber->Terminate();
}

void OneLifeChallengeMapView::OnApplicationWillEnterForeground()
{
    // Only an idle fiber gets a new check, so coming back to the application while one is still
    // waiting doesn't begin another.
    if (timeCheckFiber->IsTerminated())
        timeCheckFiber->Start(DoTimeoutCheck());
}

Ref<map::MapAvatarController::IDataRetriever> OneLifeChallengeMapView::GetMapAvatarDataRetriever()
{
    // The lambda asks the manager at each call, so the retriever sees the next level as it is
    // then, not as it was when the view made the retriever.
    return New<map::MapAvatarControllerDataRetriever>(
        &Streamer(), [] { return Manager()->GetNextLevel().Index(); }, false);
}

Ref<ui::UIViewState> OneLifeChallengeMapView::ShowMapButtonView()
{
    return UIViewManager::Instance()->ShowView<OneLifeChallengeMapButtonView>();
}

Routine OneLifeChallengeMapView::StartupSequence()
{
    const auto manager = Manager();
    // A win takes precedence over a recorded failure. The avatar walks only after the result view
    // is done, from the level before the start level to the start level itself.
    if (initData.didProgress)
    {
        co_yield manager->Provider()->ShowLevelResultView();
        co_yield MovePlayerAvatar(initData.levelToShowAtStartup.PreviousLevel(), initData.levelToShowAtStartup);
    }
    else if (manager->LevelFailed())
    {
        co_yield manager->Provider()->ShowLevelResultView();
        // Reset only after the result view is done, so the failed level stays in the manager for
        // as long as that view is up.
        manager->SetFailedLevelProxy(LevelProxy::Invalid);
    }

    const bool completed = manager->EventCompleted();
    // A completed climb skips this branch even with time left and goes to the reward below. That
    // branch doesn't look at the time, so a climb finished before the end is still paid when the
    // player arrives later.
    if (manager->SecondsLeft() > 0 && initData.levelToShowAtStartup.IsValid() && !completed)
    {
        if (Lives() < 1)
            ShowNoMoreLivesView();
        else if (openLevelWhenReturning)
            ShowLevelStartView(initData.levelToShowAtStartup);
        // Used up even when only the no-lives view was shown; from then on the player opens the
        // level by tapping its dot.
        initData.levelToShowAtStartup = LevelProxy::Invalid;
    }
    else if (const auto data = manager->InstanceCustomData(); completed && data && !data->rewardClaimed)
    {
        // The claim is marked and saved before the payout starts. If the payout is interrupted,
        // the next arrival finds rewardClaimed set and doesn't pay a second time.
        data->rewardClaimed = true;
        manager->Save();
        co_yield manager->ClaimReward();
        ToMainMap();
        // The view is already leaving for the main map, so the timeout check is skipped.
        co_return;
    }
    co_yield DoTimeoutCheck();
}

Routine OneLifeChallengeMapView::DoTimeoutCheck()
{
    const auto manager = Manager();
    const auto data = manager->InstanceCustomData();
    // Missing instance data counts as unclaimed: with 0 seconds left and no data the condition is
    // true, with 0 seconds left and a claimed reward it is false.
    co_yield EndTheFeatureIfItsTimeIsUp(manager, manager->SecondsLeft() <= 0 && !(data && data->rewardClaimed));
}

void OneLifeChallengeMapView::HandleScrollPanelClicked(map::MapDotBase& dot)
{
    const auto manager = Manager();
    // Only the next level's dot reacts; taps on finished levels and on those further ahead do
    // nothing.
    if (dot.LevelId() != manager->GetNextLevel().Index())
        return;
    if (Lives() < 1)
        ShowNoMoreLivesView();
    else if (const auto levelDot = dot.Owner()->GetComponent<OneLifeChallengeLevelDot>())
        ShowLevelStartView(levelDot->LevelProxy());
}

void OneLifeChallengeMapView::ShowLevelStartView(const LevelProxy& level)
{
    level::Flow::Start(New<OneLifeChallengeLevelFlow>(level));
}

void OneLifeChallengeMapButtonView::Describe(TypeBuilder<OneLifeChallengeMapButtonView>& type)
{
    type.Name("OneLifeChallengeMapButtonView").Base<UIView>();
    DescribeFields(type);
}

Ref<map::MapFeatureHandler> OneLifeChallengeMapButtonView::Feature() const
{
    return Manager();
}

} // namespace fizzmere::meta

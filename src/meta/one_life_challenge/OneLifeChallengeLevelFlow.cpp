#include "meta/one_life_challenge/OneLifeChallengeLevelFlow.h"

#include "board/session/LevelSession.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "foundation/fibers/Fiber.h"
#include "level/analytics/Analytics.h"
#include "level/flows/FlowHelper.h"
#include "meta/one_life_challenge/OneLifeChallengeMapView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {

using level::Analytics;
using ui::UIViewManager;

Routine OneLifeChallengeLevelFlow::Logic()
{
    const std::string subContext = "Level" + levelToPlay.DisplayName();
    co_yield Fiber::OnExit{[subContext] { Analytics::LeaveLevelFlow(subContext, nullptr); }};
    co_yield nullptr;
    Analytics::EnterLevelFlow(levelToPlay, subContext, nullptr);

    const auto start = New<EnumeratorResult<level::LevelStartResult>>();
    co_yield level::FlowHelper::WaitForLevelStartView(levelToPlay, start);
    if (!start->value.wantToPlay)
        co_return;

    const auto played = New<EnumeratorResult<level::LevelPlayed>>();
    co_yield level::FlowHelper::WaitForLevelPlayed(
        levelToPlay, {.pregameBoosters = start->value.selectedBoosters, .showResultView = false}, played);

    const board::LevelSession& session = *played->value.session;
    const auto manager = liveops::FeatureManager::GetFeatureHandler<events::OneLifeChallengeManager>();
    const bool completed = session.State() == board::LevelSession::SessionState::Completed;
    if (!completed && session.MovesUsed() > 0)
    {
        manager->SetFailedLevelProxy(levelToPlay);
        manager->ResetProgress();
    }
    if (completed)
    {
        manager->LevelCompleted(levelToPlay);
        const level::LevelProxy next = manager->GetNextLevel();
        UIViewManager::Instance()->FadeAndSwitchView<OneLifeChallengeMapView>(
            {Any(map::MapViewInitData{next, next, OneLifeChallengeMapView::LevelTypeName, true})});
    }
    else
        UIViewManager::Instance()->FadeAndSwitchView<OneLifeChallengeMapView>();
    co_yield UIViewManager::Instance()->WaitForFadeDown();
    co_yield UIViewManager::Instance()->WaitForFadeAndSwitch();
}

} // namespace fizzmere::meta

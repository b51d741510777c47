#include "events/treasure_hunt/TreasureHuntGameFlow.h"

#include "board/session/LevelSession.h"
#include "events/treasure_hunt/TreasureHuntManager.h"
#include "events/treasure_hunt/TreasureHuntMapView.h"
#include "foundation/fibers/Fiber.h"
#include "level/analytics/Analytics.h"
#include "level/flows/FlowHelper.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::events {

using level::Analytics;
using ui::UIViewManager;

Routine TreasureHuntGameFlow::Logic()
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

    const auto manager = liveops::FeatureManager::GetFeatureHandler<TreasureHuntManager>();
    if (played->value.session->State() == board::LevelSession::SessionState::Completed)
    {
        manager->LevelCompleted(levelToPlay);
        const level::LevelProxy next = manager->GetNextLevel();
        UIViewManager::Instance()->FadeAndSwitchView<TreasureHuntMapView>(
            {Any(map::MapViewInitData{next, next, TreasureHuntMapView::LevelTypeName, true})});
    }
    else
        UIViewManager::Instance()->FadeAndSwitchView<TreasureHuntMapView>();
    co_yield UIViewManager::Instance()->WaitForFadeDown();
    co_yield UIViewManager::Instance()->WaitForFadeAndSwitch();
}

} // namespace fizzmere::events

#include "level/flows/NormalLevelFlow.h"

#include "accounts/sync/CloudSynchronizationHandler.h"
#include "board/session/LevelSession.h"
#include "events/level_rush/LevelRushManager.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "level/analytics/Analytics.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/FlowHelper.h"
#include "liveops/features/FeatureManager.h"
#include "map/MainMapView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::level {

namespace {

void StoreResult(const board::LevelSession& session)
{
    MainProgressionManager::Instance()->StoreLevelResult(session.Level(), session.Points());
    // TODO(leaderboards): submit the points under the level's index, and emit GotFirstPlaceOnHighscore.
    // TODO(hot-streak): increase the progress after a first completion.
}

} // namespace

NormalLevelFlow::NormalLevelFlow(LevelProxy level, bool skipStartView)
    : LevelFlowBase(std::move(level)), skipStartView(skipStartView)
{}

Routine NormalLevelFlow::Logic()
{
    Analytics::EnterLevelFlow(levelToPlay, "Level", &MasterContext::Main);
    co_yield Fiber::OnExit{[] { Analytics::LeaveLevelFlow("Level", nullptr); }};
    const auto start = New<EnumeratorResult<LevelStartResult>>();
    if (!skipStartView)
    {
        if (!MainProgressionManager::Instance()->IsLevelAvailable(levelToPlay))
            co_return;
        co_yield FlowHelper::WaitForLevelStartView(levelToPlay, start);
        if (!start->value.wantToPlay)
            co_return;
    }

    // TODO(hot-streak): put the streak's free boosters first, and present them or its extra moves in onGameViewUIReady.
    const auto played = New<EnumeratorResult<LevelPlayed>>();
    co_yield FlowHelper::WaitForLevelPlayed(
        levelToPlay, {.pregameBoosters = start->value.selectedBoosters, .onComplete = StoreResult}, played);

    foundation::ManagerRepository::Get<accounts::CloudSynchronizationHandler>()->SynchronizeCloud();
    if (liveops::FeatureManager::Instance())
        if (const auto rush = liveops::FeatureManager::GetFeatureHandler<events::LevelRushManager>())
            rush->RefreshPlayerProgress();
    ReturnToMap(played->value);
}

void NormalLevelFlow::ReturnToMap(const LevelPlayed& played) const
{
    // A level at the front that was not won is offered again; one behind it leads on to the level chosen after it.
    const LevelProxy farthest = MainProgressionManager::Instance()->GetFarthestUnlockedLevelProxy();
    const bool isAtTheFront = levelToPlay.Index() >= farthest.Index();
    const LevelProxy shown = isAtTheFront ? farthest : played.nextLevel;
    const bool didProgress = !isAtTheFront && played.session->FirstTimeCompleted();
    const map::MapViewInitData arrival{shown, shown, "normal", didProgress};
    ui::UIViewManager::Instance()->FadeAndSwitchView<map::MainMapView>({Any(arrival)});
}

} // namespace fizzmere::level

/*
 * Plays a gate level, banks the key and shows the map, with the gate opening if that key was the
 * last one needed. EarnKey runs inside the wait for the level, at the moment of the win, so the
 * gate manager is already up to date when Logic asks it where to send the player. The pending flag
 * links the parts: EarnKey sets it, the unlock step clears it, and the exit handler saves if it is
 * still set.
 */
#include "level/flows/GateLevelFlow.h"

#include "board/session/LevelSession.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "level/analytics/Analytics.h"
#include "level/data/GateManager.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/FlowHelper.h"
#include "level/flows/LevelFlowBase.h"
#include "map/MainMapView.h"
#include "map/avatars/MapAvatarController.h"
#include "popups/gate/GateView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::level {

using ui::UIViewManager;

namespace {

Ref<IGateManager> Gates()
{
    return foundation::ManagerRepository::Get<IGateManager>();
}

} // namespace

Routine GateLevelFlow::Logic()
{
    // Looked up when the flow runs, not when it is queued.
    const LevelProxy level = Gates()->CurrentGateLevel();
    Analytics::EnterLevelFlow(level, "level", &MasterContext::Gate);
    co_yield Fiber::OnExit{[] { Analytics::LeaveLevelFlow("level", &MasterContext::Main); }};
    // Covers each way out that skips the unlock step, such as closing the keys popup differently
    // or termination.
    co_yield Fiber::OnExit{[this] {
        if (isSavePending)
            MainProgressionManager::Instance()->Save();
    }};

    const auto start = New<EnumeratorResult<LevelStartResult>>();
    co_yield FlowHelper::WaitForLevelStartView(level, start);
    if (!start->value.wantToPlay)
        co_return;

    const auto played = New<EnumeratorResult<LevelPlayed>>();
    co_yield FlowHelper::WaitForLevelPlayed(
        level, {.pregameBoosters = start->value.selectedBoosters, .onComplete = [this](auto&) { EarnKey(); }}, played);

    // Read after the attempts, so a key just won counts. An open gate sends the player to the
    // level after it, a shut one back to the gate.
    const LevelProxy gate = Gates()->GetCurrentGate();
    const bool isOpen = Gates()->CurrentGateComplete();
    // A gate that is still shut offers its keys again once the map has settled.
    const map::MapViewInitData arrival{isOpen ? gate.NextLevel() : gate, gate, LevelFlowBase::LEVEL_TYPE_GATE, isOpen};
    UIViewManager::Instance()->FadeAndSwitchView<map::MainMapView>({Any(arrival)});
    co_yield UIViewManager::Instance()->WaitForFadeDown();

    if (played->value.session->State() != board::LevelSession::SessionState::Completed || !isOpen)
        co_return;

    const auto keys = UIViewManager::Instance()->ShowView<popups::GateView>({Any(true)});
    co_yield keys->WaitForClose();
    if (keys->ClosedWith(popups::GateView::Progression))
        co_yield ShowUnlockViewAndMoveAvatar();
}

// The points are neither stored nor submitted: the level's index is also that of one of the first main levels.
void GateLevelFlow::EarnKey()
{
    Gates()->AddKey({});
    Gates()->ResetTimer();
    // Asked only after the key is added. The first two keys are saved at once; the third leaves
    // the save pending.
    isSavePending = Gates()->CurrentGateComplete();
    if (!isSavePending)
        MainProgressionManager::Instance()->Save();
}

Routine GateLevelFlow::ShowUnlockViewAndMoveAvatar()
{
    const Ref<MainProgressionManager>& progression = MainProgressionManager::Instance();
    // Cleared first, so that the exit handler does not save a second time.
    isSavePending = false;
    progression->GetDatabase()->Save();
    const Weak<map::MainMapView> mapView = UIViewManager::Instance()->FindView<map::MainMapView>();
    mapView->RefreshMap();
    // Uses the progress as it stands after the save: a farthest index of 20 passes 19 to the
    // avatar.
    mapView->Avatars().UpdatePlayerAvatar(progression->GetFarthestUnlockedLevelIndex() - 1);
    co_yield UIViewManager::Instance()->ShowView<popups::GateUnlockedView>()->WaitForClose();
}

} // namespace fizzmere::level

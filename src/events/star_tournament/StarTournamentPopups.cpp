/*
 * Decides what the star tournament adds to the map's popup flow. Each popup class holds a weak
 * reference to the manager, checks its state in TryShowPopup and then adds a routine, adds a
 * silent action or leaves the flow alone. The flag startedViewPresented links them: the started
 * popup sets it after its view, the session and stars popups need it, and the ended popup uses it
 * to choose between the end flow and a silent end. The old-tournament popup works apart from that
 * flag, on a record kept in the type data.
 */
#include "events/star_tournament/StarTournamentPopups.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "events/star_tournament/StarTournamentManager.h"
#include "events/star_tournament/views/StarTournamentMapButton.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "map/MainMapView.h"
#include "map/side_buttons/SideButtonsArea.h"
#include "ui/effects/CameraShaker.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::events {

namespace {

// Rejects an empty or already expired manager at construction. The reference stays weak, so this
// holds for that moment only and the methods still lock it again before use.
Weak<StarTournamentManager> Required(Weak<StarTournamentManager> manager, const char* name)
{
    if (!manager.Lock())
        throw Error(ErrorKind::ArgumentNull, name);
    return manager;
}

// Without custom instance data the tournament counts as not announced.
bool Announced(const StarTournamentManager& tournament)
{
    const auto data = tournament.CustomInstanceData();
    return data && data->startedViewPresented;
}

} // namespace

void RegisterStarTournamentPopupTypes(TypeModule& module)
{
    module.Add<StarTournamentEndedPopup>("StarTournamentEndedPopup");
    module.Add<StarTournamentStartedPopup>("StarTournamentStartedPopup");
    module.Add<StarTournamentOldEndedPopup>("StarTournamentOldEndedPopup");
    module.Add<StarTournamentStarsRewardPopup>("StarTournamentStarsRewardPopup");
    module.Add<StarTournamentStartSessionPopup>("StarTournamentStartSessionPopup");
}

StarTournamentStartedPopup::StarTournamentStartedPopup(Weak<StarTournamentManager> manager)
    : manager(Required(std::move(manager), "starTournamentManager"))
{}

void StarTournamentStartedPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const auto tournament = manager.Lock();
    if (!tournament || !tournament->IsEnabled())
        return;
    const auto instance = tournament->ActivatedInstance();
    const auto data = tournament->CustomInstanceData();
    if (!instance || !data)
        return;
    const std::string joined = data->JoinedId();
    // The joined id has to match the activated instance. With "a" joined and "b" activated this
    // test fails and the reset below is queued instead.
    if (tournament->FarthestUnlockedLevelNumber() >= tournament->Config()->levelRequired &&
        !tournament->ShouldEndTournament() && !data->startedViewPresented && !joined.empty() &&
        joined == instance->Id())
    {
        popupFlow.AddPopup(Announce());
        return;
    }
    // Also reached when the level, the end or the flag ruled out the announcement, so the ids are
    // compared again. An empty id means there is nothing to forget.
    if (!joined.empty() && joined != instance->Id())
        popupFlow.AddSilentAction([data] {
            // The next fade to black fills in the activated instance's id.
            data->startedViewPresented = false;
            // Both fields are cleared together: a flag left at true would keep the next instance
            // from being announced.
            data->joinedInstanceId = std::string();
        });
}

Routine StarTournamentStartedPopup::Announce()
{
    // The routine may run later than the check that queued it, so the manager is locked afresh.
    const auto tournament = manager.Lock();
    if (!tournament)
        co_return;
    co_yield tournament->Provider()->ShowStarTournamentStartedView(false);
    // Marked only after the view's routine has finished, so a stop while it is open leaves the
    // tournament unannounced. The data is fetched again because the instance may have changed
    // meanwhile.
    if (const auto data = tournament->CustomInstanceData())
        data->startedViewPresented = true;
    tournament->SaveLocal();
}

StarTournamentStartSessionPopup::StarTournamentStartSessionPopup(Weak<StarTournamentManager> manager)
    : manager(Required(std::move(manager), "starTournamentManager"))
{}

void StarTournamentStartSessionPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const auto tournament = manager.Lock();
    // Uses the same provider view as the announcement, but passes true.
    if (tournament && tournament->IsEnabled() && tournament->ActivatedInstance() &&
        !tournament->ShouldEndTournament() && Announced(*tournament))
        popupFlow.AddPopup(tournament->Provider()->ShowStarTournamentStartedView(true));
}

StarTournamentStarsRewardPopup::StarTournamentStarsRewardPopup(Weak<StarTournamentManager> manager)
    : manager(Required(std::move(manager), "starTournamentManager"))
{}

void StarTournamentStarsRewardPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const auto tournament = manager.Lock();
    // The test for more than zero stars also gives AnimateStars a count of at least one for its
    // row layout.
    if (tournament && tournament->IsEnabled() && tournament->IsStarTournamentActive() && Announced(*tournament) &&
        tournament->ActiveLevel().starsToShow > 0)
        popupFlow.AddPopup(AnimateStars());
}

Routine StarTournamentStarsRewardPopup::AnimateStars()
{
    ui::UICamera::DisableInput();
    // Registered before the first early exit, so input comes back on every way out of the routine.
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};

    const auto tournament = manager.Lock();
    if (!tournament)
        co_return;
    // Held by reference, so that Reset at both later exits acts on the manager's own record and
    // not on a copy.
    CurrentActiveLevel& level = tournament->ActiveLevel();
    const int stars = level.starsToShow;
    const Ref<ui::UIViewManager> views = ui::UIViewManager::Instance().Lock();
    const Ref<map::MainMapView> mapView = views ? views->FindView<map::MainMapView>().Lock() : nullptr;
    const Ref<map::SideButtonsArea> area = tournament->Provider()->GetSideButtonsArea();
    const Ref<StarTournamentMapButton> button = area ? area->FindButton<StarTournamentMapButton>().Lock() : nullptr;
    const Ref<SceneObject> starTemplate = tournament->Provider()->GetStarTemplate();
    const Vector3 dot = mapView ? mapView->Streamer().GetDotPosition(level.levelId) : Vector3();
    // A position of almost zero length counts as no dot found. Without a place to start from or a
    // button to fly to, the pending stars are dropped without an animation.
    if (!mapView || !button || !starTemplate || glm::dot(dot, dot) < 1e-10f)
    {
        level.Reset();
        co_return;
    }
    const Weak<ui::UIElement> element = starTemplate->GetComponent<ui::UIElement>();
    const Vector2 size = element ? element->Size() : Vector2(60, 60);
    // Half the distance between the first and last star, which centres the row on x = 0. Three
    // stars 60 wide give 60 * 0.5 * 2 = 60, so their targets are -60, 0 and 60; a single star goes
    // to 0.
    const int offset = static_cast<int>(size.x * 0.5f * static_cast<float>(stars - 1));
    const Weak<SceneObject> root = mapView->Streamer().SpawnedContentRoot();
    const int layer = mapView->Streamer().Owner()->Layer();

    std::vector<Weak<SceneObject>> flying;
    for (int i = 0; i < stars; ++i)
    {
        const Weak<SceneObject> star = starTemplate->Copy(root);
        // The dot's coordinates are applied while the star still hangs under the content root. It
        // is detached afterwards with its world place kept, so the move below no longer depends on
        // that root.
        star->SetLocalPosition({dot.x, dot.y, -25});
        star->SetLocalScale({0, 0, 0});
        star->SetLayerRecursively(layer);
        star->SetParent(nullptr, Keep::World);
        flying.push_back(star);
        const Vector3 target{size.x * static_cast<float>(i) - static_cast<float>(offset), 0, -100};
        // Each star grows, lands and shakes the camera before the next one is copied.
        co_yield FiberHelper::RunParallel(
            FiberAnimation::ScaleTransform(star, star->LocalScale(), {1, 1, 1}, {}, 0.2f),
            FiberAnimation::MoveLocalTransform(star, star->LocalPosition(), target, {}, 0.2f));
        co_yield ui::CameraShaker::ShakeDecreasing(0.15f, 5, 15, 0, false);
    }
    for (const Weak<SceneObject>& star : flying)
    {
        // Stars are held weakly and many yields lie in between, so one may be gone by now.
        if (!star || !button)
            continue;
        // From here local positions are relative to the button, which makes the target below a
        // spot at the button.
        star->SetParent(button->Owner(), Keep::World);
        co_yield FiberHelper::RunParallel(
            FiberAnimation::RotateTransform(star, Vector3(0, 0, 0), Vector3(0, 0, 360), {}, 0.3f),
            FiberAnimation::ScaleTransform(star, star->LocalScale(), {0, 0, 0}, {}, 0.3f),
            FiberAnimation::MoveLocalTransform(star, star->LocalPosition(), {30, 0, star->Position().z}, {}, 0.3f));
        co_yield FiberAnimation::ShakeDecreasingLocalPosition(button->Owner(), 0.2f, 5, 15, 0);
        star->Destroy();
    }
    level.Reset();
}

StarTournamentEndedPopup::StarTournamentEndedPopup(Weak<StarTournamentManager> manager)
    : manager(Required(std::move(manager), "starTournamentManager"))
{}

void StarTournamentEndedPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const auto tournament = manager.Lock();
    if (!tournament || !tournament->IsEnabled() || !tournament->ShouldEndTournament())
        return;
    if (Announced(*tournament))
    {
        // An announced tournament without its final status queues nothing and is checked again on
        // a later call.
        if (tournament->LocalPersistedState().HasReceivedFinalStatus())
            popupFlow.AddPopup(tournament->PerformEndFlow());
        return;
    }
    // The queued action keeps only a weak reference and does nothing if the manager is gone by
    // then.
    const Weak<StarTournamentManager> weak = tournament;
    popupFlow.AddSilentAction([weak] {
        if (const auto strong = weak.Lock())
            strong->EndStarTournament();
    });
}

StarTournamentOldEndedPopup::StarTournamentOldEndedPopup(Weak<StarTournamentManager> managerBase)
    : manager(Required(std::move(managerBase), "managerBase"))
{}

void StarTournamentOldEndedPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const auto tournament = manager.Lock();
    if (!tournament || !tournament->IsEnabled())
        return;
    const auto typeData = tournament->TypeData();
    if (!typeData || !typeData->oldTournamentInfo || !typeData->oldTournamentInfo->IsWaiting())
        return;
    TakeRecordAndPay(popupFlow);
}

// Dereferences the manager, the type data and the record unchecked, so call it only after the
// checks in TryShowPopup.
void StarTournamentOldEndedPopup::TakeRecordAndPay(map::PopupFlow& popupFlow)
{
    const auto tournament = manager.Lock();
    const auto typeData = tournament->TypeData();
    const OldStartTournamentInfo info = *typeData->oldTournamentInfo;
    const auto& items = info.rewardForOldTournament.items;
    // Only the first item decides. An empty list or a first amount of 0 drops the record without a
    // message.
    const bool payable = !items.empty() && items.front().amount > 0;
    if (!payable)
    {
        popupFlow.AddSilentAction([tournament, typeData] {
            typeData->oldTournamentInfo->Reset();
            tournament->SaveLocal();
        });
        return;
    }
    popupFlow.AddPopup(Pay(info));
}

// Takes the record by value, because the stored one is reset before the view reads the prize.
Routine StarTournamentOldEndedPopup::Pay(OldStartTournamentInfo copy)
{
    const auto tournament = manager.Lock();
    // Checked again, since the state may have changed between queueing and running.
    const auto typeData = tournament ? tournament->TypeData() : nullptr;
    if (!typeData || !typeData->oldTournamentInfo)
        co_return;
    typeData->oldTournamentInfo->Reset();
    tournament->SaveLocal();
    co_yield tournament->Provider()->ShowStarTournamentEndedViewForOld(std::move(copy));
}

} // namespace fizzmere::events

/*
 * Runs boosters for the HUD through a single BoosterRunner, which Start creates, Step advances and
 * Stop destroys. The different ways to begin a booster all end in Start, and it stops whatever was
 * running first. The runner reports back through callbacks, which move the booster's button
 * between layers and update the session's counts. The tutorial flow lies on top: it waits for a
 * press on the bar, starts the booster as a free one and, for a forced step, stays until the
 * runner is gone.
 */
#include "level/game_screen/HudBoosters.h"

#include "board/boosters/BoosterBar.h"
#include "board/boosters/FZBoosterMetaData.h"
#include "board/boosters/StartingBoosters.h"
#include "board/rules/LevelSimulation.h"
#include "board/rules/RandomSystem.h"
#include "board/session/GameEventManager.h"
#include "board/session/LevelSession.h"
#include "board_view/systems/BoosterButton.h"
#include "engine/input/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "level/data/LevelVisuals.h"

#include <algorithm>

namespace fizzmere::level {

using namespace board;
using player_state::InventoryItem;

HudBoosters::HudBoosters(Weak<BoosterBar> bar, Ref<LevelSession> session, Ref<LevelSimulation> simulation,
                         Weak<Camera> camera, Weak<SceneObject> boardRoot)
    : bar(std::move(bar)),
      session(std::move(session)),
      simulation(std::move(simulation)),
      camera(std::move(camera)),
      boardRoot(std::move(boardRoot))
{}

void HudBoosters::Step()
{
    // The local reference keeps the runner alive through its own step, during which a callback may
    // stop or replace it. The comparison makes sure that a runner started meanwhile is not stopped
    // in place of the finished one.
    if (const Ref<BoosterRunner> stepped = runner; stepped && !stepped->Step() && runner == stepped)
        Stop();
}

void HudBoosters::Stop()
{
    // The member is emptied before Destroy, so a callback fired from there already sees
    // IsRunning() as false, and a nested Stop finds nothing to do.
    if (const Ref<BoosterRunner> stopped = std::exchange(runner, nullptr))
        stopped->Destroy();
}

void HudBoosters::Activate(const InventoryItem& id, bool isFree)
{
    // The requested booster is not started after the cancel. The runner stays in place until its
    // Step returns false, and then our Step clears it.
    if (runner)
        runner->Cancel();
    else
        Start({{id, isFree}});
}

void HudBoosters::StartPregameBoosters()
{
    // Start ends whatever is running, so returning here also spares a running booster when there
    // is nothing to begin.
    if (session->startingBoosters.empty())
        return;

    std::vector<BoosterRunner::Booster> boosters;
    for (const SelectedBooster& selected : session->startingBoosters)
        boosters.push_back({selected.id, selected.isFree});
    // Empties the session's list while handing it to the statistics, so a second call starts
    // nothing. The loop above has to read the list before this.
    session->Stats().clicks.AddPregameBoosters(std::exchange(session->startingBoosters, {}));
    Start(std::move(boosters));
    // Set after Start, because Start is what creates the runner.
    runner->disableView = true;
}

void HudBoosters::StartFreebieBooster()
{
    // Drawn before the lookup, so one value is taken from the random system even when no freebie
    // comes of it.
    const float draw = simulation->GetWorld().GetSystem<RandomSystem>()->Value();
    const LevelVisuals::FreebieEntry* freebie = LevelVisuals::Instance()->GetFreebie(draw, session->IsHard());
    if (!freebie)
        return;

    LevelSessionStats& stats = session->Stats();
    stats.clicks.freebieReceived = true;
    stats.movesAddedByFreebie += Is<BoosterLogicExtraMoves>(freebie->logicPrefab) ? 1 : 0;
    stats.freebieType = freebie->logicPrefab->Owner()->Name();
    // Marked as free, which keeps a freebie out of the count of pregame boosters used.
    Start({{freebie->boosterId, true, freebie->logicPrefab}});
}

void HudBoosters::Start(std::vector<BoosterRunner::Booster> boosters, bool sendButtonToFront)
{
    Stop();
    for (const BoosterRunner::Booster& booster : boosters)
    {
        // Pregame boosters are counted here, as they start, and in-game ones in OnBoosterEnded,
        // once consumed. Free boosters and those without a definition are passed over: of three
        // pregame boosters with one free, the count rises by two.
        if (const auto definition = FZBoosterMetaData::Of(booster.id);
            !booster.isFree && definition && definition->preGame)
            ++session->Stats().pregameBoostersUsed;
    }

    BoosterRunner::Callbacks callbacks{
        .started =
            [this, sendButtonToFront](const InventoryItem& id, const Weak<SceneObject>& view) {
                foundation::ManagerRepository::Get<IGameEventManager>()->Emit(GameEventType::BoosterUsed);
                // The button joins the layer of the booster's view while it runs. OnBoosterEnded
                // gets the same flag, so it takes back only a button that was sent forward.
                if (sendButtonToFront)
                    MoveButtonToLayer(id, view->Layer());
            },
        .ended = [this, sendButtonToFront](const InventoryItem& id,
                                           bool wasConsumed) { OnBoosterEnded(id, wasConsumed, sendButtonToFront); },
        .closeClicked =
            [self = Weak(this)] {
                // A click on close may arrive after the HUD's part or its runner has gone, hence
                // the weak reference and both tests.
                if (self && self->runner)
                    self->runner->Cancel();
            },
    };
    runner = New<BoosterRunner>();
    runner->boardRoot = boardRoot;
    runner->Initialize(std::move(boosters), session, simulation, camera, std::move(callbacks));
}

void HudBoosters::OnBoosterEnded(const InventoryItem& id, bool wasConsumed, bool buttonWasInFront) const
{
    // A booster counts as an in-game one only if it was consumed and the level offers it in play;
    // a cancelled one leaves the counts alone. The button below goes back to the bar either way.
    if (wasConsumed && std::ranges::count(session->GetAvailableIngameBoostersForThisLevel(), id) > 0)
    {
        ++session->Stats().ingameBoostersUsed;
        session->InGameBoosterWasUsed();
    }
    if (bar && buttonWasInFront)
        MoveButtonToLayer(id, bar->Owner()->Layer());
}

void HudBoosters::MoveButtonToLayer(const InventoryItem& id, int layer) const
{
    // The bar has to be alive here. A booster that has no button on it is simply passed over.
    if (const auto button = bar->FindButton(id))
        button->Owner()->SetLayerRecursively(layer);
}

void HudBoosters::OnTutorialViewClose(const InventoryItem& id, TutorialStep::DismissType type) const
{
    using enum TutorialStep::DismissType;
    // The other kinds of step do not lift a button, so there is nothing to give back.
    if (type != UseBooster && type != UseBoosterForced)
        return;
    if (const auto button = bar->FindButton(id); button && button->Owner()->Parent())
        button->Owner()->SetLayer(button->Owner()->Parent()->Layer());
}

Routine HudBoosters::TutorialBoosterFlow(TutorialRunner::BoosterFlowInfo info)
{
    const Weak<board_view::BoosterButton> button = bar->FindButton(info.boosterId);
    if (!button)
        co_return;

    inTutorialBoosterFlow = true;
    // Registered before the first wait, so the flag and the free mark are also undone if the flow
    // is cut off while it waits for the press.
    co_yield Fiber::OnExit{[this, button] {
        inTutorialBoosterFlow = false;
        if (button)
            button->SetFree(false);
    }};

    const bool isForced = info.dismissType == TutorialStep::DismissType::UseBoosterForced;
    info.buttonSetter(button->Owner());
    button->SetFree(isForced);
    co_yield WaitForButton(info);
    info.buttonClicked();

    // An unforced step lets the booster take its button to the front as usual. A forced one leaves
    // the button's layer alone, at the start and at the end.
    Start({{info.boosterId, true}}, !isForced);
    if (!isForced)
    {
        if (info.activated)
            info.activated();
        // The flow ends here while the booster runs on, so IsInTutorialFlow() turns false before
        // the booster is done.
        co_return;
    }

    // The step goes on only once the booster is being applied; a booster cancelled before that tells it nothing.
    runner->disableView = true;
    runner->additionalClickPredicate = info.clickPredicate;
    // Runs until Step has cleared the runner, whether the booster was used or cancelled.
    while (runner)
    {
        if (info.activated && !runner->CanBeCancelled())
        {
            // Emptied as it is called, so the step hears of the activation once although the loop
            // goes on.
            std::exchange(info.activated, {})();
            button->SetFree(false);
        }
        co_yield NextFrame;
    }
}

Routine HudBoosters::WaitForButton(TutorialRunner::BoosterFlowInfo info)
{
    // Shared with the subscription, which outlives this statement. The |= keeps a press once it is
    // seen: a later press on another booster does not reset it.
    const auto isClicked = std::make_shared<bool>(false);
    const EventToken subscription = bar->BoosterActivated.Subscribe(
        [isClicked, wanted = info.boosterId](const InventoryItem& id, bool) { *isClicked |= id == wanted; });

    // So deep a collider on the tutorial's layer wins over the area that dismisses the step.
    const Weak<SceneObject> button = bar->FindButton(info.boosterId)->Owner();
    const Weak<BoxCollider> collider = button->GetComponent<BoxCollider>();
    // Layer and size are copied as the handler is built, before the two changes below, so it
    // restores the original values. A depth of 1 becomes 200 during the wait and 1 again
    // afterwards.
    co_yield Fiber::OnExit{[bar = bar, subscription, collider, layer = button->Layer(), size = collider->size] {
        if (bar)
            bar->BoosterActivated.Unsubscribe(subscription);
        if (collider)
        {
            collider->size = size;
            collider->Owner()->SetLayer(layer);
        }
    }};
    button->SetLayer(info.tutorialViewLayer);
    collider->size.z *= 200;

    while (!*isClicked)
        co_yield NextFrame;
}

} // namespace fizzmere::level

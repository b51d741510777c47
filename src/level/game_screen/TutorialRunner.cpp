/*
 * Leads the player through a tutorial's steps, one at a time, on a fiber that Step advances. For
 * each step DoStep blocks the board, opens the message view, highlights what matters, and then
 * waits in the routine for that step's dismiss type. Whatever depends on positions is added as a
 * positional action, which runs at once and again from RefreshPositions when the layout changes.
 * The areas those actions record are what PlaceMessage keeps the message away from. Booster steps
 * hand the press and the run of the booster to the HUD through hooks.
 */
#include "level/game_screen/TutorialRunner.h"

#include "board/ecs/World.h"
#include "board/rules/ClickSystem.h"
#include "board/rules/LevelSimulation.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/Power.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "board_view/goals/CollectGoalCreator.h"
#include "board_view/systems/Renderable.h"
#include "content/localization/L.h"
#include "engine/render/Camera.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/game_screen/GameMaskOverlay.h"
#include "level/game_screen/TutorialStepView.h"
#include "meta/achievements/AchievementsNotificationView.h"
#include "ui/views/UIViewLayer.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::level {

using namespace board;
using enum TutorialStep::DismissType;

namespace {

constexpr float DefaultDelayAfterDismiss = 0.5f;

// The click predicate for the times when no tap on the board may count.
bool RefuseAll(Entity&)
{
    return false;
}

bool IsBoosterStep(const TutorialStep& step)
{
    return step.dismissType == TutorialStep::DismissType::UseBooster || step.dismissType == UseBoosterForced;
}

// Matches the exact position, so a collectable is found through the cell it is placed at, not
// through others it may cover.
const Entity* FindCollectable(const World& world, Point cell)
{
    for (const Ref<Entity>& entity : world.Entities())
        if (const auto* at = entity->GetComponent<BoardPosition>();
            at && at->position == cell && entity->Has<Collectable>())
            return entity.Get();
    return nullptr;
}

Weak<SceneObject> FindPowerPiece(const World& world)
{
    for (const Ref<Entity>& entity : world.Entities())
        if (const auto* look = entity->GetComponent<board_view::Renderable>();
            look && look->GetSceneObject() && entity->Has<Power>())
            return look->GetSceneObject();
    return nullptr;
}

} // namespace

// The simulation is copied rather than moved because the overlay and the click system still read
// the parameter.
TutorialRunner::TutorialRunner(Tutorial tutorial, Ref<LevelSimulation> simulation,
                               Weak<board_view::CollectGoalCreator> collectGoals, Weak<Camera> camera, Hud hud)
    : tutorial(std::move(tutorial)),
      simulation(simulation),
      collectGoals(std::move(collectGoals)),
      hud(std::move(hud)),
      overlay(New<GameMaskOverlay>(camera, simulation)),
      clickSystem(simulation->GetWorld().GetSystem<ClickSystem>()),
      fiber(New<Fiber>(Logic(), FiberBucket::Manual))
{
    DrawMessagesAhead();
}

// Prepares the messages on the pooled view that waits to be shown, so the work is not left to the
// moment a step opens. Without such a view it does nothing.
void TutorialRunner::DrawMessagesAhead() const
{
    const Weak<TutorialStepView> waiting =
        As<TutorialStepView>(ui::UIViewManager::Instance()->Pools().Waiting(TypeOf<TutorialStepView>()));
    if (!waiting)
        return;
    ui::UIViewLayer::PrepareAhead(*waiting);
    for (const TutorialStep& each : tutorial.steps)
        waiting->DrawAhead(L::Get(each.message), tutorial.character);
}

bool TutorialRunner::Step()
{
    // Catches up on a placement that RefreshPositions put off, before the fiber goes on.
    if (std::exchange(isMessagePlacementStale, false))
        PlaceMessage();
    return fiber->Step();
}

void TutorialRunner::Destroy()
{
    // Terminated first, because the exit handler of a running step still clears the overlay.
    fiber->Terminate();
    overlay->Destroy();
}

void TutorialRunner::RefreshPositions()
{
    // Cutouts and areas are thrown away because the actions below create them again; kept, they
    // would pile up at the old places.
    overlay->RemoveAllCutouts();
    shownAreas.clear();
    if (!IsViewOpen())
        return;
    for (const auto& action : positionalActions)
        action();
    // The step's own view takes the new screen later in the frame.
    isMessagePlacementStale = true;
}

Routine TutorialRunner::Logic()
{
    for (const TutorialStep& next : tutorial.steps)
    {
        // Points into the runner's own tutorial, whose steps must not be changed while it runs.
        step = &next;
        co_yield DoStep();
    }
}

Routine TutorialRunner::DoStep()
{
    clickSystem->predicate = RefuseAll;
    // Runs when the step ends and also when Destroy cuts it off, so the board takes clicks again
    // and no cutout, offset or view is left behind.
    co_yield Fiber::OnExit{[this] {
        clickSystem->predicate = nullptr;
        overlay->Clear();
        ClearPositionalActions();
        messageOffset = {};
        CloseView();
        step = nullptr;
    }};

    // The message is placed once what the step shows first all stands: each placement starts afresh from the step's
    // own position, so the earlier ones would only be overwritten.
    isStepBeingSetUp = true;
    ShowView();
    if (!step->activeCells.empty())
    {
        // A booster step darkens the board without lighting its cells; PlaceMessage adds them
        // itself.
        if (!IsBoosterStep(*step))
            AddPositionalAction([this] { HighlightCells(); });
        overlay->Enable();
    }
    // Goals are numbered from 1. Zero means none, and a number beyond the characters present is
    // ignored.
    if (step->highlightGoal > 0 && step->highlightGoal <= std::ssize(collectGoals->Characters()))
    {
        AddPositionalAction([this] { HighlightGoal(); });
        overlay->Enable();
    }
    isStepBeingSetUp = false;
    PlaceMessage();

    switch (step->dismissType)
    {
    case TapToContinue: co_yield WaitForDismissal(); break;
    case TapCluster: co_yield TapPiece([this](Entity& entity) { return IsInActiveCell(entity); }); break;
    case TutorialStep::DismissType::TapPowerPiece: co_yield TapPowerPiece(); break;
    case TutorialStep::DismissType::UseBooster: co_yield UseBooster(false); break;
    case UseBoosterForced: co_yield UseBooster(true); break;
    case HighlightGoals: co_yield HighlightTransforms([this] { return collectGoals->GoalPositions(); }, 140); break;
    case HighlightMoves: co_yield HighlightTransforms(hud.movesPositions, 200); break;
    }

    // Taps are refused again for the delay, since the wait above may have left its own predicate
    // in place. A delay of zero or less stands for the default of 0.5.
    clickSystem->predicate = RefuseAll;
    overlay->Disable();
    co_yield FiberHelper::Wait(step->delayAfterDismiss > 0 ? step->delayAfterDismiss : DefaultDelayAfterDismiss);
}

void TutorialRunner::ShowView()
{
    const auto type = step->dismissType;
    const auto parameters = New<TutorialViewParameters>();
    parameters->message = step->message;
    parameters->character = tutorial.character;
    // Steps that ask for a tap on a piece have no dismiss area, as it would take the tap. A forced
    // booster step has the area without its button, so tapping it does not skip the step.
    // TapToContinue has both.
    parameters->enableInvisibleDismissArea = type != TapCluster && type != TutorialStep::DismissType::TapPowerPiece;
    parameters->enableInvisibleDismissAreaButton = parameters->enableInvisibleDismissArea && type != UseBoosterForced;
    if (hud.onTutorialViewClose)
        parameters->closed = std::bind_front(hud.onTutorialViewClose, step->boosterId, type);

    view = ui::UIViewManager::Instance()->ShowView<TutorialStepView>({parameters})->View();
    // A booster step holds the finger back, as the button has to be pressed first; UseBooster adds
    // it after that.
    if (step->showFinger && !IsBoosterStep(*step))
        AddPositionalAction([this] { view->ShowFinger(simulation->WorldPositionFromLocation(step->fingerLocation)); });
}

void TutorialRunner::CloseView()
{
    if (IsViewOpen())
        view->Close(0);
}

bool TutorialRunner::IsViewOpen() const
{
    // A view that has begun to close counts as closed, so waits end without its closing animation
    // and CloseView can be called twice.
    return view && !view->IsClosing();
}

void TutorialRunner::HighlightCells()
{
    // This runs again after each layout change, so the arrows of the previous run have to go
    // first.
    view->RemoveDownArrows();
    for (const Point cell : step->activeCells)
    {
        overlay->HighlightLocation(cell);
        shownAreas.push_back(CellArea(cell));
        const Entity* collectable = FindCollectable(simulation->GetWorld(), cell);
        if (!collectable)
            continue;
        const auto* element = collectable->GetComponent<CellElement>();
        // A mega piece spans two columns, and the arrow belongs over its middle: at (3, 2) the
        // rightmost cell is (4, 2), which puts the arrow at column 3.5. For others both points are
        // the same.
        const Point rightmost{cell.x + (element && element->IsMega() ? 1 : 0), cell.y};
        view->CreateDownArrow(
            (simulation->WorldPositionFromLocation(cell) + simulation->WorldPositionFromLocation(rightmost)) / 2.f);
    }
}

void TutorialRunner::HighlightGoal()
{
    std::vector<Vector3> places;
    for (const auto& character : collectGoals->Characters())
        places.push_back(character->Owner()->Position());
    // Sorted so that the step's number counts the goals from left to right on screen, whatever
    // order they were created in. Number 2 picks index 1; DoStep has checked the range.
    std::ranges::sort(places, {}, [](const Vector3& place) { return place.x; });
    Highlight({300, 400}, At(places, step->highlightGoal - 1) + Vector3(0, 100, 0));
}

void TutorialRunner::AddPositionalAction(std::function<void()> action)
{
    // Kept for RefreshPositions, so an action has to bear being run repeatedly. Once the step is
    // set up, the message is placed again, because the new highlight may lie beneath it.
    positionalActions.push_back(action);
    action();
    if (!isStepBeingSetUp)
        PlaceMessage();
}

void TutorialRunner::ClearPositionalActions()
{
    positionalActions.clear();
    shownAreas.clear();
}

Ref<ui::MaskOverlayCutout> TutorialRunner::Highlight(Vector2 worldSize, Vector3 worldPosition)
{
    // Recorded along with the cutout, so the message keeps clear of what is lit.
    shownAreas.push_back(Rect::FromCenter(Vector2(worldPosition), worldSize));
    return overlay->CreateCutout(worldSize, worldPosition);
}

void TutorialRunner::PlaceMessage()
{
    if (!IsViewOpen())
        return;
    // Starts from the step's own position, then applies the offset, and avoids the shown areas
    // last, so the final correction works on the message's real place.
    view->PositionMessage(step->customMessagePosition);
    view->MoveMessage(messageOffset);
    // A booster step leaves its cells unlit, and the player still has to find them; one that may take any piece needs
    // all of the board.
    std::vector<Rect> shown = shownAreas;
    if (IsBoosterStep(*step) && step->activeCells.empty())
        shown.push_back(BoardArea());
    else if (IsBoosterStep(*step))
        std::ranges::transform(step->activeCells, std::back_inserter(shown),
                               [this](Point cell) { return CellArea(cell); });
    std::ranges::copy(NoticeAreas(), std::back_inserter(shown));
    view->KeepMessageClear(BoardArea(), shown, hud.areasInSight ? hud.areasInSight() : std::vector<Rect>{});
}

std::vector<Rect> TutorialRunner::NoticeAreas() const
{
    std::vector<Rect> areas;
    const Camera& to = *view->ViewCamera();
    // The notices are views on the stack, which is far shorter than the scene.
    for (const Weak<meta::AchievementsNotificationView>& notice :
         ui::UIViewManager::Instance()->FindViews<meta::AchievementsNotificationView>())
    {
        const Camera& from = *notice->ViewCamera();
        const Rect banner = notice->BannerArea();
        const auto place = [&](Vector2 corner) {
            // The notice and the message may have different cameras. Going through the viewport
            // keeps the spot on screen: a corner at the middle of the top edge in one is at the
            // middle of the top edge in the other.
            return Vector2(to.ViewportToWorldPoint(from.WorldToViewportPoint(Vector3(corner, 0))));
        };
        areas.push_back(Rect::FromMinMax(place(banner.Min()), place(banner.Max())));
    }
    return areas;
}

Rect TutorialRunner::CellArea(board::Point cell) const
{
    return Rect::FromCenter(Vector2(simulation->WorldPositionFromLocation(cell) + GameMaskOverlay::PieceOffset),
                            Vector2(GameMaskOverlay::CellHighlightSize));
}

Rect TutorialRunner::BoardArea() const
{
    const Vector3 origin = simulation->WorldPositionFromLocation({0, 0});
    // The distance between neighbouring cells, made absolute because an axis may run the other way
    // in the world.
    const Vector2 pitch = glm::abs(Vector2(simulation->WorldPositionFromLocation({1, 1}) - origin));
    // Empty until the first cell, so the union does not take in a rectangle at the origin. A board
    // without cells gives an empty Rect.
    std::optional<Rect> area;
    for (const Ref<Entity>& entity : simulation->GetWorld().Entities())
        if (const auto* cell = entity->GetComponent<Cell>(); cell && !cell->isDuplicate)
        {
            const Rect place =
                Rect::FromCenter(Vector2(simulation->WorldPositionFromLocation(cell->Position())), pitch);
            area = area ? area->Union(place) : place;
        }
    return area.value_or(Rect{});
}

bool TutorialRunner::IsInActiveCell(const Entity& entity) const
{
    const auto* at = entity.GetComponent<BoardPosition>();
    return at && std::ranges::find(step->activeCells, at->position) != step->activeCells.end();
}

Routine TutorialRunner::WaitForDismissal()
{
    while (IsViewOpen())
        co_yield NextFrame;
}

Routine TutorialRunner::TapPiece(std::function<bool(Entity&)> accepts, std::function<void()> eachFrame)
{
    const auto clicked = std::make_shared<bool>();
    clickSystem->predicate = accepts;
    clickSystem->clicked = [clicked] { *clicked = true; };
    // Takes back the click handler but leaves the predicate, which DoStep replaces as soon as the
    // tap has come.
    co_yield Fiber::OnExit{[this] { clickSystem->clicked = nullptr; }};
    while (!*clicked)
    {
        if (eachFrame)
            eachFrame();
        co_yield NextFrame;
    }
    CloseView();
}

Routine TutorialRunner::TapPowerPiece()
{
    const auto cutout = std::make_shared<Ref<ui::MaskOverlayCutout>>();
    overlay->Enable();
    co_yield TapPiece([](Entity& entity) { return entity.Has<Power>(); },
                      [this, cutout] {
                          const Weak<SceneObject> piece = FindPowerPiece(simulation->GetWorld());
                          if (!piece || !IsViewOpen())
                              return;
                          // Created on the first frame that has a power piece, and as a positional
                          // action: RefreshPositions removes the cutouts, the action makes a new
                          // one, and the next frame puts it over the piece. The shared pointer
                          // lets both lambdas see the current cutout.
                          if (!*cutout)
                              AddPositionalAction([this, cutout] { *cutout = overlay->CreateCutout(Vector2(200)); });
                          (*cutout)->SetWorldPosition(piece->Position() + GameMaskOverlay::PieceOffset);
                          view->ShowFinger(piece->Position());
                      });
}

Routine TutorialRunner::UseBooster(bool forced)
{
    overlay->Enable();
    const auto pressed = std::make_shared<bool>();
    BoosterFlowInfo info{
        .boosterId = step->boosterId, .dismissType = step->dismissType, .tutorialViewLayer = view->Owner()->Layer()};
    // Called by the HUD once it has the button. The position is read inside the action, so cutout
    // and arrow follow the button to a new layout.
    info.buttonSetter = [this](Weak<SceneObject> button) {
        AddPositionalAction([this, button] {
            Highlight(Vector2(140), button->Position());
            view->ShowBoosterButtonArrow(button->Position());
        });
    };
    // The pressed flag is set before the view closes, because the condition at the end would
    // otherwise take the closing for a skip and cut the booster flow off. A forced step keeps its
    // view and turns to the board: the dismiss area goes and the message asks for a tile.
    info.buttonClicked = [=, this] {
        *pressed = true;
        overlay->Disable();
        ClearPositionalActions();
        view->ShowBoosterButtonArrow({});
        if (!forced)
            return CloseView();
        if (step->showFinger)
            AddPositionalAction(
                [this] { view->ShowFinger(simulation->WorldPositionFromLocation(step->fingerLocation)); });
        view->HideDismissArea();
        view->SetMessage(L::Get("Now tap the tile you want to clear!"));
    };
    // A forced step with active cells accepts just the pieces on them; without any, each piece
    // will do. With `forced` tested first, an unforced booster does not read the step, which may
    // be over by then.
    info.clickPredicate = [forced, this](Entity& entity) {
        return !forced || step->activeCells.empty() || IsInActiveCell(entity);
    };

    if (forced)
    {
        // Comes when the booster can no longer be cancelled, so the instructions stay up for as
        // long as the player may still change their mind.
        info.activated = [this] {
            if (IsViewOpen())
                view->ShowFinger({});
            CloseView();
        };
        co_yield hud.boosterButtonFlow(std::move(info));
    }
    else // A tap elsewhere skips it.
        co_yield FiberHelper::RunWhile(hud.boosterButtonFlow(std::move(info)),
                                       [=, this] { return *pressed || IsViewOpen(); });
}

Routine TutorialRunner::HighlightTransforms(std::function<std::vector<Weak<SceneObject>>()> source, float size)
{
    // Waits until the goals are in full view, so that the highlights are not placed around objects
    // still moving in. A player who dismisses the message before that gets no highlight.
    while (IsViewOpen() && !collectGoals->AllGoalsFullyVisible())
        co_yield NextFrame;
    if (!IsViewOpen())
        co_return;

    // Asks the source again at each run, so the highlights follow the objects after a layout
    // change.
    AddPositionalAction([=, this] {
        for (const Weak<SceneObject>& object : source())
            Highlight(Vector2(size), object->Position());
    });
    messageOffset = {0, -300};
    // Placed once more because the action above placed the message before the offset was set. The
    // exit handler in DoStep resets the offset for the next step.
    PlaceMessage();
    overlay->Enable();
    co_yield WaitForDismissal();
}

} // namespace fizzmere::level

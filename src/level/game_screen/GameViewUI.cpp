/*
 * Lays out the HUD, slides it in and out, and runs a level's interludes one after another.
 * Tutorial, ready routine and objective popup are each held in a reference whose presence means
 * that it runs or waits; Step advances them and clears those that are over, and IsIdle reads the
 * same references. The two layouts share the sliding groups and the booster bar but have a score
 * bar each, and OnScreenChanged switches between them. Initialize must come before Step,
 * StartLevel and the layout code, which use the session, the boosters or both.
 */
#include "level/game_screen/GameViewUI.h"

#include "board/boosters/BoosterBar.h"
#include "board/rules/LevelSimulation.h"
#include "board/session/LevelSession.h"
#include "board_view/systems/BoosterButton.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/data/Level.h"
#include "level/game_screen/HudBoosters.h"
#include "level/game_screen/ScoreBar.h"
#include "popups/level/LevelObjectiveView.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::level {

using namespace board;
using namespace ui;

namespace {

/// Between two offsets from the group's place of rest.
Routine Slide(Weak<UIElement> group, Weak<UIElement> rest, Vector2 from, Vector2 to, AnimationCurve curve)
{
    // The place of rest is read again on each update, so a group still lands correctly if its
    // target moves during the slide. From (0, 100) to (0, 0), a progress of 0.25 puts it 75 above
    // rest.
    return FiberAnimation::Animate(0, std::move(curve), [=](float progress) {
        group->SetLocalPosition(rest->LocalPosition() + glm::mix(from, to, progress));
    });
}

void StepUntilOver(Ref<Fiber>& fiber)
{
    // The local reference keeps the fiber alive while it steps, as the step may drop or replace
    // the member. The member is cleared only if it still holds the fiber that ended, so a newly
    // started one survives.
    if (const Ref<Fiber> stepped = fiber; stepped && !stepped->Step() && fiber == stepped)
        fiber = nullptr;
}

void Drop(Ref<Fiber>& fiber)
{
    // The member is already null when the termination runs, so code that it triggers sees no
    // fiber.
    Fiber::TerminateIfAble(std::exchange(fiber, nullptr));
}

} // namespace

void GameViewUI::LayoutAreas::SetActive(bool active) const
{
    for (const Weak<SceneObject>& object : visibleObjects)
        object->SetActive(active);
}

void GameViewUI::Describe(TypeBuilder<GameViewUI>& type)
{
    type.Name("GameViewUI")
        .Base<Component>()
        .Field("topPivot", &GameViewUI::topPivot)
        .Field("leftPivot", &GameViewUI::leftPivot)
        .Field("bottomPivot", &GameViewUI::bottomPivot)
        .Field("topPivotTarget", &GameViewUI::topPivotTarget)
        .Field("leftPivotTarget", &GameViewUI::leftPivotTarget)
        .Field("bottomPivotTarget", &GameViewUI::bottomPivotTarget)
        .Field("portrait", &GameViewUI::portrait)
        .Field("landscape", &GameViewUI::landscape)
        .Field("boosterBar", &GameViewUI::boosterBar)
        .Method("PauseButtonClicked", &GameViewUI::PauseButtonClicked);
}

// Listeners to BoardLayoutChanged have to subscribe before this call to hear of the first layout,
// which the last line raises.
void GameViewUI::Initialize(Ref<LevelSession> levelSession, Ref<LevelSimulation> levelSimulation, Weak<Camera> camera,
                            Weak<board_view::CollectGoalCreator> goalCreator, Weak<SceneObject> boardRoot,
                            bool portraitOnly)
{
    session = std::move(levelSession);
    simulation = std::move(levelSimulation);
    viewCamera = std::move(camera);
    goals = std::move(goalCreator);
    boosters = New<HudBoosters>(boosterBar, session, simulation, viewCamera, boardRoot);
    disableLandscapeMode = portraitOnly;

    boosterBar->Initialize(session->GetAvailableIngameBoostersForThisLevel());
    portrait.scoreBar->Initialize(session);
    landscape.scoreBar->Initialize(session);
    // Manual fibers are advanced by this class in Step, so the routine waits there for a running
    // tutorial to end.
    if (onGameViewUIReady)
        preBoosterFiber = New<Fiber>(onGameViewUIReady(), FiberBucket::Manual);

    UIViewManager::Instance()->OnScreenChanged.Subscribe(this, &GameViewUI::OnScreenChanged);
    OnScreenChanged();
}

// Can run twice, once by hand and again through OnDestroyed, so each part has to bear a repeat.
// The boosters are null if Initialize never ran, and the view manager may be gone by then.
void GameViewUI::Release()
{
    DropTutorial();
    Drop(objectiveFiber);
    Drop(preBoosterFiber);
    if (boosters)
        boosters->Stop();
    portrait.scoreBar->Release();
    landscape.scoreBar->Release();
    if (const Weak<UIViewManager>& views = UIViewManager::Instance())
        views->OnScreenChanged.UnsubscribeAll(this);
}

// Order matters: an interlude that ends here lets the next one go on in the same call. With the
// flag off, tutorial, ready routine and boosters stand still, but the objective may still advance
// if none of them is pending.
void GameViewUI::Step(bool runTutorialAndBoosters)
{
    if (runTutorialAndBoosters && tutorialRunner && !tutorialRunner->Step())
    {
        // The tutorial has told the objective.
        DropTutorial();
        Drop(objectiveFiber);
    }
    // A tutorial holds the boosters back, except for a booster flow that belongs to the tutorial
    // itself.
    if (runTutorialAndBoosters && (!IsTutorialRunning() || boosters->IsInTutorialFlow()))
        boosters->Step();
    if (runTutorialAndBoosters && !IsTutorialRunning())
    {
        StepUntilOver(preBoosterFiber);
        // Asked again on every such step while no booster runs, so it has to cope with having none
        // left to start.
        if (!preBoosterFiber && !IsBoosterRunning())
            boosters->StartPregameBoosters();
    }
    // Checked anew, since a booster started just above must keep the popup waiting.
    if (!IsBoosterRunning() && !IsTutorialRunning() && !preBoosterFiber)
        StepUntilOver(objectiveFiber);
    CurrentScoreBar()->Step();
}

void GameViewUI::Bind()
{
    // Makes a repeated Bind harmless: one press would otherwise be handled twice.
    Unbind();
    boosterBar->BoosterActivated.Subscribe(this, &GameViewUI::OnBoosterActivated);
}

void GameViewUI::Unbind()
{
    boosterBar->BoosterActivated.Unsubscribe(this, &GameViewUI::OnBoosterActivated);
}

void GameViewUI::OnBoosterActivated(const player_state::InventoryItem& id, bool isFree)
{
    // StartBooster passes through this check too, so a free booster is dropped without notice
    // while the simulation or a tutorial runs. StartFreebieBooster goes around it.
    if (!simulation->IsRunning() && !IsTutorialRunning())
        boosters->Activate(id, isFree);
}

void GameViewUI::StartFreebieBooster()
{
    boosters->StartFreebieBooster();
}

void GameViewUI::StartLevel(const Level& level)
{
    DropTutorial();
    if (!level.tutorial.IsValid())
        return;
    // The first two callbacks capture the HUD and look up the layout when called, so they follow a
    // turn of the screen; the runner must not outlive the HUD, and Release drops it. The other two
    // hold their own reference to the boosters.
    const TutorialRunner::Hud hud{
        .movesPositions = [this] { return CurrentScoreBar()->GetMovesPositions(); },
        .areasInSight = [this] { return AreasInSight(); },
        .boosterButtonFlow = std::bind_front(&HudBoosters::TutorialBoosterFlow, boosters),
        .onTutorialViewClose = std::bind_front(&HudBoosters::OnTutorialViewClose, boosters),
    };
    tutorialRunner = New<TutorialRunner>(level.tutorial, simulation, goals, viewCamera, hud);
}

void GameViewUI::DropTutorial()
{
    // Cleared before Destroy, so that IsTutorialRunning is already false for whatever the runner
    // calls while it closes.
    if (const Ref<TutorialRunner> runner = std::exchange(tutorialRunner, nullptr))
        runner->Destroy();
}

void GameViewUI::StartObjectiveLogic()
{
    // A popup routine still waiting from before is replaced. The new one doesn't show its view
    // until Step lets it, but IsIdle is false from now on.
    Drop(objectiveFiber);
    objectiveFiber = New<Fiber>(ObjectiveLogic(), FiberBucket::Manual);
}

void GameViewUI::PrepareObjectiveAhead() const
{
    // A tutorial tells the goals itself, and the popup is never shown.
    const Weak<UIViewManager>& views = UIViewManager::Instance();
    // Works only after StartObjectiveLogic, and StartLevel has to come earlier still for a
    // tutorial to be noticed.
    if (!objectiveFiber || tutorialRunner || !views)
        return;
    views->Pools().ReadTemplate(TypeOf<popups::LevelObjectiveView>());
}

Routine GameViewUI::ObjectiveLogic()
{
    const auto objective = UIViewManager::Instance()->ShowView<popups::LevelObjectiveView>({session});
    co_yield objective->WaitForClose();

    using Result = popups::LevelObjectiveView::Result;
    // A freebie is either bought or earned by an ad, and the matching statistic is set before the
    // booster starts. Any other way of closing ends here.
    const bool wasBought = objective->ClosedWith(Result::FreebieBought);
    if (!wasBought && !objective->ClosedWith(Result::FreebieFromAd))
        co_return;
    (wasBought ? session->Stats().freebiePaid : session->Stats().freebieVideosWatched) = true;
    StartFreebieBooster();
}

bool GameViewUI::IsBoosterRunning() const
{
    // May be asked before Initialize, when there are no boosters yet; the answer is then no.
    return boosters && boosters->IsRunning();
}

bool GameViewUI::IsBoosterSelectionPhaseActive() const
{
    return boosters && boosters->IsSelectingTarget();
}

bool GameViewUI::IsIdle() const
{
    // Starting boosters still listed in the session count as waiting, even when no fiber exists.
    return !IsTutorialRunning() && !IsBoosterRunning() && !preBoosterFiber && !objectiveFiber &&
           session->startingBoosters.empty();
}

Vector3 GameViewUI::MovesLocation() const
{
    return CurrentScoreBar()->MovesLocation();
}

std::vector<Rect> GameViewUI::AreasInSight() const
{
    const LayoutAreas& layout = CurrentLayout();
    std::vector<Weak<UIElement>> parts{layout.collectGoalArea};
    for (const Weak<SceneObject>& object : layout.visibleObjects)
        parts.push_back(object->GetComponent<UIElement>());
    for (const auto& button : boosterBar->GetBoosterButtons())
        if (button->Owner()->IsActiveInHierarchy())
            parts.push_back(button->Owner()->GetComponent<UIElement>());

    std::vector<Rect> areas;
    for (const Weak<UIElement>& part : parts)
    {
        // An object without a UIElement has left a null entry in the list.
        if (!part)
            continue;
        const SceneObject& object = *part->Owner();
        // Moves a part by what its sliding group still has to travel. If the top group is 200
        // above its rest, a part at height 900 is reported at 700; a part outside the three groups
        // isn't moved.
        Vector2 toRest{};
        for (const auto& [group, rest] : {std::pair{topPivot, topPivotTarget}, std::pair{leftPivot, leftPivotTarget},
                                          std::pair{bottomPivot, bottomPivotTarget}})
            if (object.IsChildOf(*group->Owner()))
                toRest = Vector2(rest->Owner()->Position() - group->Owner()->Position());
        areas.push_back(
            Rect::FromCenter(Vector2(object.Position()) + toRest, part->Size() * Vector2(object.WorldScale())));
    }
    return areas;
}

void GameViewUI::UpdateUI()
{
    CurrentScoreBar()->UpdateUI();
}

void GameViewUI::StartDepleteMovesAnimation(float duration)
{
    // Both bars are started, so a turn of the screen midway shows the animation on the other one
    // too.
    portrait.scoreBar->StartDepleteMovesAnimation(duration);
    landscape.scoreBar->StartDepleteMovesAnimation(duration);
}

bool GameViewUI::IsLandscape() const
{
    // The ratio is taken as height over width: 1920 by 1080 gives 0.5625, which is landscape,
    // while a square screen counts as portrait.
    return !disableLandscapeMode && UIViewManager::Instance()->CurrentAspectRatio() < 1;
}

void GameViewUI::OnScreenChanged()
{
    const bool isLandscape = IsLandscape();
    portrait.SetActive(!isLandscape);
    landscape.SetActive(isLandscape);

    const LayoutAreas& layout = CurrentLayout();
    // The other layout's bar was the one that heard of the level being built.
    if (session->State() == LevelSession::SessionState::Playing && session->MovesLeft() > 0)
        layout.scoreBar->UpdateUI();
    boosterBar->AlignButtonsToElement(*layout.boosterArea, isLandscape);
    BoardLayoutChanged.Raise(isLandscape, layout.boardArea, layout.collectGoalArea);
    // Comes last, when the buttons are aligned and the listeners have heard of the new board area,
    // as the tutorial's positions depend on the layout.
    if (tutorialRunner)
        tutorialRunner->RefreshPositions();
}

Routine GameViewUI::AnimateIn(AnimationCurve curve)
{
    Owner()->SetActive(true);
    const Vector2 up(0, topPivot->Size().y);
    co_yield FiberHelper::RunParallel(Slide(topPivot, topPivotTarget, up, {}, curve),
                                      Slide(bottomPivot, bottomPivotTarget, -up, {}, curve),
                                      Slide(leftPivot, leftPivotTarget, {-leftPivot->Size().x, 0}, {}, curve));
}

Routine GameViewUI::AnimateOut(AnimationCurve curve)
{
    Owner()->SetActive(true);
    // Neither half may hide the HUD, since the one that ended first would take the other away in
    // mid-slide.
    co_yield FiberHelper::RunParallel(AnimateTopOut(curve, false), AnimateBottomOut(curve, false));
    Owner()->SetActive(false);
}

Routine GameViewUI::AnimateTopOut(AnimationCurve curve, bool disableMenu)
{
    co_yield FiberHelper::RunParallel(Slide(topPivot, topPivotTarget, {}, {0, topPivot->Size().y}, curve),
                                      Slide(leftPivot, leftPivotTarget, {}, {-leftPivotTarget->Size().x, 0}, curve));
    // Hides the whole HUD, the bottom group included, not just the groups that slid out.
    if (disableMenu)
        Owner()->SetActive(false);
}

Routine GameViewUI::AnimateBottomOut(AnimationCurve curve, bool disableMenu)
{
    co_yield Slide(bottomPivot, bottomPivotTarget, {}, {0, -topPivot->Size().y}, curve);
    if (disableMenu)
        Owner()->SetActive(false);
}

// Sets the positions once and stops no slide; one still running would go on moving its group.
void GameViewUI::ShowAtOnce()
{
    Owner()->SetActive(true);
    topPivot->SetLocalPosition(topPivotTarget->LocalPosition());
    leftPivot->SetLocalPosition(leftPivotTarget->LocalPosition());
    bottomPivot->SetLocalPosition(bottomPivotTarget->LocalPosition());
}

} // namespace fizzmere::level

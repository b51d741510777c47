/*
 * Plays the story's outro on the live map in two states that StoryStateMachine runs in order.
 * ShowMap clears the map, then scrolls it while the dog follows a spline through the first level
 * dots, and its UpdateState pops up a dot once the dog is level with it. ScrollBack returns
 * between the same two offsets, which ShowMap's Logic stores on the view, so ShowMap has to run
 * first. ScrollBack::Exit undoes what ShowMap::Enter hid or disabled. The done callback goes out
 * through CloseView, the last step of ScrollBack's Logic.
 */
#include "meta/story/StoryOutroView.h"

#include "board_view/animation/Spline.h"
#include "board_view/audio/SoundReference.h"
#include "core/types/TypeBuilder.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Camera.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "foundation/fibers/FiberRunner.h"
#include "map/MainMapButtonsView.h"
#include "map/MainMapView.h"
#include "map/avatars/MapAvatar.h"
#include "map/avatars/MapAvatarController.h"
#include "map/avatars/PlayerAvatarMapLocation.h"
#include "map/elements/MapCrate.h"
#include "map/elements/MapDot.h"
#include "map/elements/SideCloudController.h"
#include "map/streaming/MapStreamer.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {

namespace {

constexpr float PopDuration = 0.5f;
// The pops of dots and avatar start from this scale; as it is not zero, the transform can still be
// inverted.
constexpr float TinyScale = 0.001f;
// How far above the dog a dot may be and still count as reached.
constexpr float DotRevealMargin = 5;
// How far below its own place a dot starts to rise.
constexpr float DotRise = 100;
// Added to the first dot's position to get the start of the dog's path.
const Vector2 StartBelowFirstDot(200, -640);

AnimationCurve PopCurve()
{
    return AnimationCurve::EaseInOut(0, 0, 1, 1);
}

const Weak<SceneObject>& ScrollPanelObject(const map::MainMapView& mapView)
{
    return mapView.Streamer().ScrollPanel()->Owner();
}

/// Every child of the map but its scroll panel.
void SetMapChildrenActive(const map::MainMapView& mapView, bool active)
{
    const Weak<SceneObject>& panel = ScrollPanelObject(mapView);
    const Weak<SceneObject>& root = mapView.Owner();
    // Only direct children are switched. A child that holds the panel somewhere beneath it is
    // spared as well, since switching it off would hide the panel with it.
    for (int index = 0; index < root->ChildCount(); ++index)
        if (const Weak<SceneObject> child = root->Child(index); child != panel && !panel->IsChildOf(*child))
            child->SetActive(active);
}

// Includes inactive objects, because the location may sit under a child that SetMapChildrenActive
// has switched off. The result can be empty, so callers test it.
Weak<map::PlayerAvatarMapLocation> AvatarLocation(const map::MainMapView& mapView)
{
    return mapView.Owner()->GetComponentInChildren<map::PlayerAvatarMapLocation>(Inactive::Include);
}

} // namespace

void StoryOutroView::Describe(TypeBuilder<StoryOutroView>& type)
{
    type.Name("StoryOutroView").Base<UIView>().Method("CloseView", &StoryOutroView::CloseView);
}

void StoryOutroView::ViewLoad(const ui::ViewParameters&)
{
    // The first parameter has to be the outro's parameters. Both states read them through
    // Parameters(), ScrollBack as early as its Initialize, so the view must be loaded before the
    // state machine starts.
    parameters = Parameter(0).Get<Ref<StoryOutroViewParameters>>();
}

void StoryOutroView::CloseView()
{
    // A second call while the view is closing returns here, so done is not called again. The
    // callback must be set, as calling an empty std::function throws.
    if (IsClosing())
        return;
    parameters->done();
    Close(0);
}

void StoryOutroView::ScrollMapView(Vector2 position, const map::MainMapView& mainMapView)
{
    // Jumps without an animation of its own; the scrolls get their motion by calling this with a
    // new position at each step.
    mainMapView.Streamer().ScrollPanel()->JumpToTarget(position);
}

Weak<Camera> StoryOutroView::MapViewCamera(const map::MainMapView& mapView)
{
    return mapView.ViewCamera();
}

void StoryOutroView::StoryOutroViewStates::Describe(TypeBuilder<StoryOutroViewStates>& type)
{
    type.Name("StoryOutroView.StoryOutroViewStates")
        .Base<StoryStateMachine>()
        .Field("showMap", &StoryOutroViewStates::showMap)
        .Field("scrollBack", &StoryOutroViewStates::scrollBack);
}

// The registered fields are those that the code only reads. What Enter fills in for a run, such as
// spawnPool and dotAnimator, is left out.
void StoryOutroView::ShowMap::Describe(TypeBuilder<ShowMap>& type)
{
    type.Name("StoryOutroView.ShowMap")
        .Base<StoryState>()
        .Field("view", &ShowMap::view)
        .Field("dogPivot", &ShowMap::dogPivot)
        .Field("dogTransform", &ShowMap::dogTransform)
        .Field("movementCurve", &ShowMap::movementCurve)
        .Field("movementDuration", &ShowMap::movementDuration)
        .Field("numberOfDotsToJumpBetween", &ShowMap::numberOfDotsToJumpBetween)
        .Field("scrollWait", &ShowMap::scrollWait)
        .Field("scrollUpDuration", &ShowMap::scrollUpDuration)
        .Field("distanceToScroll", &ShowMap::distanceToScroll)
        .Field("scrollUpCurve", &ShowMap::scrollUpCurve)
        .Field("dotMovementCurve", &ShowMap::dotMovementCurve)
        .Field("dotScaleCurve", &ShowMap::dotScaleCurve)
        .Field("dotRotationCurve", &ShowMap::dotRotationCurve)
        .Field("dotAnimationDuration", &ShowMap::dotAnimationDuration)
        .Field("diggingSound", &ShowMap::diggingSound);
}

// Prepares the map before Logic runs: scrolls it to zero, leaves only the scroll panel and the
// clouds showing, and sets up fresh bookkeeping for the dots.
void StoryOutroView::ShowMap::Enter()
{
    StoryState::Enter();
    mainMapView = view->Parameters()->mainMapView;
    ScrollMapView({}, *mainMapView);
    // Stays disabled through both states; ScrollBack::Exit enables it again.
    if (const auto location = AvatarLocation(*mainMapView))
        location->SetEnabled(false);
    SetMapChildrenActive(*mainMapView, false);
    // This has to follow SetMapChildrenActive, which would otherwise switch the clouds off again.
    // The search includes inactive objects for the same reason.
    if (const auto clouds = mainMapView->Owner()->GetComponentInChildren<map::SideCloudController>(Inactive::Include))
    {
        clouds->Owner()->SetActive(true);
        clouds->ShowClouds();
    }
    spawnPool = mainMapView->Streamer().GetSpawnPool();
    // The runner is on the manual bucket and is stepped by UpdateState, so the dots move only
    // while this state is the current one.
    dotAnimator = New<FiberRunner>(FiberBucket::Manual);
    visibleLevelDots.clear();
}

Routine StoryOutroView::ShowMap::Logic()
{
    const Weak<ui::UIScrollablePanel> panel = mainMapView->Streamer().ScrollPanel();
    // Enter asked for offset zero, but the offset that the panel reports is the one both scrolls
    // use. With a start y of 0 and a distanceToScroll of 800, the end y is -800.
    view->startMapOffset = panel->ActualScrollOffset();
    view->endMapOffset = {view->startMapOffset.x, view->startMapOffset.y - distanceToScroll};
    ScrollMapView(view->startMapOffset, *mainMapView);

    // The dog digs through the map's own ground, so it rides among the dots and is drawn with them.
    dogPivot->SetParent(mainMapView->Streamer().SpawnedContentRoot(), Keep::Local);
    dogPivot->SetLayerRecursively(mainMapView->Owner()->Layer());

    // The walk starts at once and the scroll after scrollWait; the state goes on when both are
    // over. A wait of 1, a scroll of 3 and a walk of 3 seconds take 4 seconds in all.
    co_yield FiberHelper::RunParallel(FiberHelper::RunSerial(FiberHelper::Wait(scrollWait), ScrollUp()),
                                      WalkTheDog(movementDuration));

    // Off until ScrollBack's Logic turns it on again as its first step.
    if (const Weak<Camera> camera = MapViewCamera(*mainMapView))
        camera->SetEnabled(false);
    // The trail is found by its place, so it must be the first child of dogPivot. It stops
    // emitting and moves to the map's content, keeping its world position, so that it no longer
    // depends on the pivot.
    if (dogPivot->ChildCount() > 0)
        if (const auto trail = dogPivot->Child(0)->GetComponent<ParticleEmitter>())
        {
            trail->SetEmissionEnabled(false);
            trail->Owner()->SetParent(mainMapView->Streamer().SpawnedContentRoot(), Keep::World);
        }
}

Routine StoryOutroView::ShowMap::ScrollUp()
{
    // The animation holds a weak reference and copies of the offsets, and does nothing once the
    // map is gone.
    const Weak<map::MainMapView> map = mainMapView;
    const Vector2 start = view->startMapOffset;
    const Vector2 end = view->endMapOffset;
    // The clamp keeps the map between the two offsets even if the curve overshoots: from 0 to
    // -800, a t of 0.5 gives -400 and a t of 1.1 still gives -800.
    co_yield FiberAnimation::Animate(scrollUpDuration, scrollUpCurve, [map, start, end](float t) {
        if (map)
            ScrollMapView(start + (end - start) * std::clamp(t, 0.0f, 1.0f), *map);
    });
}

Routine StoryOutroView::ShowMap::WalkTheDog(float duration)
{
    const map::MapStreamer& streamer = mainMapView->Streamer();
    board_view::Spline2 path;
    // The path has one node more than there are dots: the start, then dots 0 to
    // numberOfDotsToJumpBetween - 1. With a first dot at (100, 300) the dog starts at (300, -340).
    path.nodes.push_back(Vector2(streamer.GetDotPosition(0)) + StartBelowFirstDot);
    for (int dot = 0; dot < numberOfDotsToJumpBetween; ++dot)
        path.nodes.push_back(Vector2(streamer.GetDotPosition(dot)));
    path.CalculateSpline();
    if (diggingSound)
        diggingSound->Play();

    const Weak<SceneObject> dog = dogTransform;
    const float length = path.FullLength();
    // The path is evaluated by distance, not by node, so the curve alone sets the dog's pace
    // however unevenly the dots are spaced. The spline is copied into the animation, as the local
    // one ends with this routine.
    co_yield FiberAnimation::Animate(duration, movementCurve, [dog, path, length](float t) mutable {
        if (dog)
            dog->SetLocalPosition(Vector3(path.Evaluate(length * t), 0));
    });
}

// Runs after the machine has stepped its fiber, so the dog's position is already this frame's. The
// pool is walked anew each time, which also catches objects spawned while the map scrolls.
void StoryOutroView::ShowMap::UpdateState()
{
    if (!spawnPool || !dogTransform)
        return;
    const float dogY = dogTransform->Position().y;
    for (const Weak<SceneObject>& spawned : spawnPool->Spawned())
    {
        // Whatever holds no level dot stays hidden until ScrollBack::Exit.
        const auto dot = spawned->GetComponentInChildren<map::MapDotBase>(Inactive::Include);
        if (!dot)
        {
            spawned->SetActive(false);
            continue;
        }
        // With the dog at y 300, a dot at 304 is shown and one at 306 is not. A dot that is rising
        // lies below its own place, so it still counts as reached.
        const bool reached = spawned->Position().y <= dogY + DotRevealMargin;
        spawned->SetActive(reached);
        // The insert succeeds once per level id, so a dot pops up a single time, even if it is
        // hidden and reached again.
        if (reached && visibleLevelDots.insert(dot->LevelId()).second)
            dotAnimator->Run(AnimateDot(spawned));
    }
    // Stepped after the loop, so that the pops begun in this frame are already on the runner.
    dotAnimator->Step();
}

// UpdateState is no longer called for this state after this, so a pop left running would stay
// frozen halfway.
void StoryOutroView::ShowMap::Exit()
{
    StoryState::Exit();
    // A dot that is still popping in lands at once.
    if (dotAnimator)
        dotAnimator->Terminate();
}

void StoryOutroView::ShowMap::Destroy()
{
    StoryState::Destroy();
    // Covers a machine stopped in the middle of Logic, where Exit is not reached. The runner is
    // empty if the state was never entered.
    if (dotAnimator)
        dotAnimator->Terminate();
}

Routine StoryOutroView::ShowMap::AnimateDot(Weak<SceneObject> dot)
{
    // The pose is read before anything moves, as it is both the goal of the animation and what
    // gets restored.
    const Vector3 position = dot->LocalPosition();
    const Vector3 scale = dot->LocalScale();
    const Vector3 angles = dot->LocalEulerAngles();
    // It rises out of the ground to its own place, where the map keeps it.
    const Vector3 landing = position;
    // A dot whose place is at y 300 starts at 200.
    const Vector3 underground = position - Vector3(0, DotRise, 0);
    // Registered before the animations, so a dot that is cut short also ends in its exact pose.
    // The object belongs to the map's pool and is used after the outro; it may be gone by then,
    // hence the test.
    co_yield Fiber::OnExit{[dot, landing, scale, angles] {
        if (!dot)
            return;
        dot->SetLocalPosition(landing);
        dot->SetLocalScale(scale);
        dot->SetLocalEulerAngles(angles);
    }};
    // Rise, growth and a half turn share one duration, so they end together.
    co_yield FiberHelper::RunParallel(
        FiberAnimation::MoveLocalTransform(dot, underground, landing, dotMovementCurve, dotAnimationDuration),
        FiberAnimation::ScaleTransform(dot, scale * TinyScale, scale, dotScaleCurve, dotAnimationDuration),
        FiberAnimation::RotateTransform(dot, angles - Vector3(0, 0, 180), angles, dotRotationCurve,
                                        dotAnimationDuration));
}

void StoryOutroView::ScrollBack::Describe(TypeBuilder<ScrollBack>& type)
{
    type.Name("StoryOutroView.ScrollBack")
        .Base<StoryState>()
        .Field("view", &ScrollBack::view)
        .Field("scrollDownCurve", &ScrollBack::scrollDownCurve)
        .Field("scrollDownDuration", &ScrollBack::scrollDownDuration);
}

void StoryOutroView::ScrollBack::Initialize()
{
    StoryState::Initialize();
    mainMapView = view->Parameters()->mainMapView;
    mapButtonsView = view->Parameters()->mainMapButtonsView;
    // The machine initializes all states before it enters the first, so the crates are already
    // hidden during ShowMap.
    New<map::MapCrateController>(*ScrollPanelObject(*mainMapView))->HideAll();
}

Routine StoryOutroView::ScrollBack::Logic()
{
    if (const Weak<Camera> camera = MapViewCamera(*mainMapView))
        camera->SetEnabled(true);
    co_yield ui::UIViewManager::Instance()->FadeCameraFrontFill(0, 0);

    const Weak<map::MainMapView> map = mainMapView;
    const Vector2 start = view->startMapOffset;
    const Vector2 end = view->endMapOffset;
    // A new controller on the same panel object as in Initialize; the animation holds it for as
    // long as the scroll lasts.
    const auto crates = New<map::MapCrateController>(*ScrollPanelObject(*mainMapView));
    co_yield FiberAnimation::Animate(scrollDownDuration, scrollDownCurve, [map, start, end, crates](float t) {
        if (!map)
            return;
        // ShowMap's scroll in reverse: from -800 back to 0, a t of 0.25 gives -600.
        ScrollMapView(end + (start - end) * std::clamp(t, 0.0f, 1.0f), *map);
        crates->TriggerRevealAnimationIfHidden();
    });

    // The map was laid out before the story's level was won: its dots and the avatar show the win only now.
    if (map)
        map->UpdateAll();
    // The parent of the buttons' view is what gets scaled. Without a view or a parent, both button
    // steps are skipped.
    const Weak<SceneObject> buttons = mapButtonsView ? mapButtonsView->Owner()->Parent() : nullptr;
    if (buttons)
    {
        mapButtonsView->Owner()->SetActive(true);
        buttons->SetActive(true);
        // Stretched already here, so that the buttons don't jump when their own animation starts
        // after the avatar's.
        buttons->SetLocalScale({1, 1.5f, 1});
    }
    if (const Weak<map::MapAvatar> avatar = mainMapView->Avatars().PlayerAvatar())
    {
        avatar->Owner()->SetActive(true);
        co_yield FiberAnimation::ScaleTransform(avatar->Owner(), Vector3(TinyScale), Vector3(1), PopCurve(),
                                                PopDuration);
    }
    if (buttons)
        co_yield FiberAnimation::ScaleTransform(buttons, {1, 1.5f, 1}, Vector3(1), PopCurve(), PopDuration);
    // Logic has not returned yet, so done is called before this state's Exit.
    view->CloseView();
}

// Puts back what ShowMap switched off: the avatar's location, the map's children and the spawned
// objects that UpdateState left hidden.
void StoryOutroView::ScrollBack::Exit()
{
    StoryState::Exit();
    if (const auto location = AvatarLocation(*mainMapView))
        location->SetEnabled(true);
    SetMapChildrenActive(*mainMapView, true);
    // The outro hid what it did not dig up; the map shows all of it again.
    for (const Weak<SceneObject>& spawned : mainMapView->Streamer().GetSpawnPool()->Spawned())
        spawned->SetActive(true);
    // The dig came up through clouds; the map keeps them only on a landscape screen.
    if (const auto clouds = mainMapView->Owner()->GetComponentInChildren<map::SideCloudController>(Inactive::Include))
        clouds->RefreshClouds();
}

} // namespace fizzmere::meta

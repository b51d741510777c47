/*
 * Declares the outro's view together with its two states and the machine that orders them. The
 * states reach the map through the view's parameters and hand the scroll range on through the
 * view's two offsets.
 */
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "meta/story/StoryStateMachine.h"
#include "meta/story/StoryViewParameters.h"
#include "ui/views/UIView.h"

#include <set>

namespace fizzmere {
class FiberRunner;
class Camera;
class SpawnPool;
} // namespace fizzmere

namespace fizzmere::board_view {
class SoundReference;
}

namespace fizzmere::meta {

/// The last scene of the story: the dog digs its way up the map while the first level dots pop out of the ground,
/// then the map scrolls back and its buttons and the player's avatar pop in.
class StoryOutroView : public ui::UIView
{
public:
    // Digs up the map. Enter prepares it, Logic moves map and dog, and UpdateState reveals the
    // dots meanwhile.
    class ShowMap : public StoryState
    {
    public:
        void Enter() override;
        Routine Logic() override;
        void UpdateState() override;
        void Exit() override;
        void Destroy() override;

        static void Describe(TypeBuilder<ShowMap>& type);

    private:
        Routine ScrollUp();
        Routine WalkTheDog(float duration);
        Routine AnimateDot(Weak<SceneObject> dot);

        Weak<StoryOutroView> view;
        Weak<SceneObject> dogPivot;
        // Moved by its local position along the path, while dogPivot is what gets attached to the
        // map's content.
        Weak<SceneObject> dogTransform;
        Weak<map::MainMapView> mainMapView;
        AnimationCurve movementCurve;
        float movementDuration = 3;
        // Counted from the map's first dot, and used as indices for GetDotPosition, so the map
        // must have at least this many.
        int numberOfDotsToJumpBetween = 10;
        float scrollWait = 0;
        float scrollUpDuration = 3;
        // Subtracted from the start offset's y; at 0 the map stays where it is.
        float distanceToScroll = 0;
        AnimationCurve scrollUpCurve;
        AnimationCurve dotMovementCurve;
        AnimationCurve dotScaleCurve;
        AnimationCurve dotRotationCurve;
        float dotAnimationDuration = 0.5f;
        Weak<board_view::SoundReference> diggingSound;

        Weak<SpawnPool> spawnPool;
        // Created by Enter, so it is empty until the state has been entered.
        Ref<FiberRunner> dotAnimator;
        // Ids of the levels whose dots have already popped up; cleared by Enter.
        std::set<int> visibleLevelDots;
    };

    // Returns the map to its start, pops in the avatar and the buttons, and then closes the view.
    class ScrollBack : public StoryState
    {
    public:
        void Initialize() override;
        Routine Logic() override;
        void Exit() override;

        static void Describe(TypeBuilder<ScrollBack>& type);

    private:
        Weak<StoryOutroView> view;
        AnimationCurve scrollDownCurve;
        float scrollDownDuration = 1;

        Weak<map::MainMapButtonsView> mapButtonsView;
        Weak<map::MainMapView> mainMapView;
    };

    class StoryOutroViewStates : public StoryStateMachine
    {
    public:
        static void Describe(TypeBuilder<StoryOutroViewStates>& type);

    private:
        // ShowMap comes first because it sets the offsets that ScrollBack reads.
        std::vector<Weak<StoryState>> GetStates() const override { return {showMap, scrollBack}; }

        Weak<ShowMap> showMap;
        Weak<ScrollBack> scrollBack;
    };

    /// Scrolls the map to a place, with whatever rides on its content.
    static void ScrollMapView(Vector2 position, const map::MainMapView& mainMapView);
    // May be empty; both states test it before they switch the camera.
    static Weak<Camera> MapViewCamera(const map::MainMapView& mapView);

    const Ref<StoryOutroViewParameters>& Parameters() const { return parameters; }
    void CloseView();

    static void Describe(TypeBuilder<StoryOutroView>& type);

private:
    void ViewLoad(const ui::ViewParameters& showParameters) override;

    Ref<StoryOutroViewParameters> parameters;
    // Written by ShowMap's Logic and read by both states, which may use these private fields
    // because they are nested classes.
    Vector2 startMapOffset;
    Vector2 endMapOffset;
};

} // namespace fizzmere::meta

#pragma once

#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

#include <optional>

namespace fizzmere {
class Camera;
class Fiber;
} // namespace fizzmere

namespace fizzmere::board_view {
class CollectGoalCreator;
}

namespace fizzmere::level {

class GameViewUI;

/// Opens a level: the camera pulls back from the characters, they react, and then goals, board and HUD come in.
class GameViewIntro : public Component
{
public:
    /// Nothing happens before the first step.
    void Initialize(Weak<Camera> camera, Weak<GameViewUI> hud);
    /// False once the intro is over.
    bool Step();
    bool IsRunning() const;

    /// Speeds up the camera and the waits. The board and the HUD keep their pace.
    void Fastforward();
    /// Jumps to the last picture of an intro that has begun, whatever the frame time is.
    void Finish();
    /// Leaves everything where the latest step put it.
    void Terminate();
    void ShowGoals() const;

    float DeltaTimeMultiplier() const { return deltaTimeMultiplier; }

    static void Describe(TypeBuilder<GameViewIntro>& type);

private:
    struct Framing
    {
        Vector2 position;
        float size = 0;

        static Framing Of(const Camera& camera);
    };

    void OnDestroyed() override { Terminate(); }

    float DeltaTime() const;
    void MoveCamera(float progress) const;

    Routine Logic();
    Routine Wait(float seconds);
    Routine PlayCameraAnimation();
    Routine PlayReactionAnimations();
    Routine BringInBoard();

    Weak<board_view::CollectGoalCreator> goals;
    Weak<SceneObject> gameBoard;
    /// Never draws: it only holds the close-up's position and size.
    Weak<Camera> zoomedCamera;
    AnimationCurve cameraCurve;
    AnimationCurve boardScaleCurve;
    float delayBeforeCharacterAnimations = 0;
    float delayBeforeProtagonistsAnimations = 0;
    AnimationCurve uiFadeInCurve;

    Ref<Fiber> fiber;
    Ref<Fiber> fastforwardFiber;
    Weak<Camera> viewCamera;
    Weak<GameViewUI> ui;
    float deltaTimeMultiplier = 1;
    // What the intro ends on, known from the moment at which it starts to change them.
    std::optional<Framing> normalFraming;
    std::optional<Framing> closeUp;
    std::optional<Vector3> boardScale;
};

} // namespace fizzmere::level

#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::ui {
class UISprite;
}

namespace fizzmere::popups {

/// Flies coins, or hearts, to and from a counter. A new flight ends the running one, whose callback then never runs.
/// Without a destination nothing flies, and no callback runs either.
class CoinsAnimator : public Component
{
public:
    /// Each piece takes `duration`; they leave within its first half. An empty sprite name keeps the template's.
    void GiveCoins(Vector3 from, int visibleCoins, float duration, std::string customSpriteName = {},
                   std::function<void()> callback = {});
    void UseCoins(Vector3 to, int visibleCoins, float duration);

    bool IsAnimating() const { return !animationFiber->IsTerminated(); }
    Routine WaitForAnimationToComplete();

    static void Describe(TypeBuilder<CoinsAnimator>& type);

    /// The inactive piece that is copied.
    Weak<ui::UISprite> sprite;

private:
    struct Flight
    {
        Vector3 from;
        Vector3 to;
        AnimationCurve curve;
        float duration = 0;
        std::string spriteName;
    };

    void Update() override { animationFiber->Step(); }
    void OnDestroyed() override { animationFiber->Terminate(); }
    Routine Fly(Flight flight, int pieces, std::function<void()> callback);
    Routine FlyPiece(Flight flight, float delay);

    Weak<SceneObject> destination;
    AnimationCurve useCoinsCurve;
    AnimationCurve giveCoinsCurve;
    Ref<Fiber> animationFiber = New<Fiber>(FiberBucket::Manual);
};

} // namespace fizzmere::popups

#include "board_view/effects/EffectSteps.h"

#include "engine/particles/ParticleEmitter.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/widgets/UIWidget.h"

namespace fizzmere::board_view::EffectSteps {

Routine PopIn(Weak<SceneObject> object, AnimationCurve curve)
{
    return FiberAnimation::ScaleTransform(std::move(object), Vector3(0), Vector3(1), std::move(curve), 0);
}

Routine Drift(Weak<SceneObject> object, AnimationCurve curve, float duration)
{
    return FiberAnimation::MoveLocalTransform(std::move(object), {}, {0, 1, 0}, std::move(curve), duration);
}

Routine Fade(std::vector<Weak<ui::UIWidget>> widgets, AnimationCurve curve, float duration)
{
    return FiberAnimation::Animate(duration, std::move(curve), [widgets = std::move(widgets)](float alpha) {
        for (const Weak<ui::UIWidget>& widget : widgets)
        {
            if (widget)
                widget->SetAlpha(alpha);
        }
    });
}

Routine PlayAndWaitOut(Weak<ParticleEmitter> particles)
{
    particles->Play();
    co_yield FiberHelper::Wait(particles->TotalLifetime());
}

} // namespace fizzmere::board_view::EffectSteps

/*
 * Shows a finger that its spawner steers through a shared parameter object. The routine copies the
 * position from that object every frame and ends once `enabled` is cleared, while taps come in
 * through a callback that it installs there.
 */
#include "board_view/effects/ReplayFingerEffect.h"

#include "board_view/animation/SpineExtensions.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::board_view {
namespace {

constexpr std::string_view TapAnimation = "Tap";

} // namespace

void ReplayFingerEffect::Parameters::Click() const
{
    // A click before the effect has started or after it has ended does nothing.
    if (onClick)
        onClick();
}

void ReplayFingerEffect::Describe(TypeBuilder<ReplayFingerEffect>& type)
{
    type.Name("ReplayFingerEffect")
        .Base<SpawnedEffect>()
        .Field("fingerTransform", &ReplayFingerEffect::fingerTransform)
        .Field("finger", &ReplayFingerEffect::finger);
}

Routine ReplayFingerEffect::AnimationLogic(EffectParameters parameters)
{
    const auto controls = At(parameters, 0).Get<Ref<Parameters>>();
    // Puts the finger in the pose at the end of a tap, so it does not start with one.
    SpineExtensions::SetToAnimationEndTimeInstantly(*finger, 0, TapAnimation);

    // The controls may outlive this run, and must not tap for the instance's next user.
    controls->onClick = [this] { SpineExtensions::PlayAnimation(*finger, 0, TapAnimation, false); };
    co_yield Fiber::OnExit{[controls] { controls->onClick = nullptr; }};

    while (controls->enabled)
    {
        // Only x and y follow the controls; the finger keeps its own depth.
        fingerTransform->SetPosition({Vector2(controls->position), fingerTransform->Position().z});
        co_yield NextFrame;
    }
}

} // namespace fizzmere::board_view

#pragma once

#include "board_view/effects/SpawnedEffect.h"

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::board_view {

/// The hand that shows where a replayed attempt taps.
class ReplayFingerEffect : public SpawnedEffect
{
public:
    /// Parameter 0. The spawner keeps it to steer the finger, and clears `enabled` to end the effect.
    struct Parameters : Object
    {
        void Click() const;

        /// In the world; the z is ignored.
        Vector3 position{0};
        bool enabled = true;

        /// Set by the effect, for as long as it runs.
        std::function<void()> onClick;
    };

    static void Describe(TypeBuilder<ReplayFingerEffect>& type);

    Weak<SceneObject> fingerTransform;
    Weak<SkeletonPlayer> finger;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
};

} // namespace fizzmere::board_view

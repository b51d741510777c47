#pragma once

#include "core/math/Vector.h"
#include "engine/scene/Component.h"
#include "runtime/random/Lottery.h"

namespace fizzmere::ui {
class UIElement;
}

namespace fizzmere::board_view {

/// Sends groups of decorative travellers along a straight lane, where the fast queue behind the slow. A traveller's
/// position is that of its front: 0 at the start marker, 1 at the end.
class LaneAnimation : public Component
{
public:
    struct ParticleType
    {
        /// Hidden at the start, and copied for each traveller. It should face left.
        Weak<SceneObject> pivot;
        Weak<ui::UIElement> bounds;

        /// Seconds to cross the lane.
        float minTime = 0;
        float maxTime = 0;
        float probability = 1;

        /// The left and right edges of the bounds, beside the pivot.
        float min = 0;
        float max = 0;
    };

    static void Describe(TypeBuilder<LaneAnimation>& type);

    std::vector<ParticleType> particleTypes;
    bool emitImmediately = false;

    /// Speeds the travellers up, and lengthens the waits.
    float speedScaler = 1;
    Weak<SceneObject> startTransform;
    Weak<SceneObject> endTransform;

    /// Swaps the two markers.
    bool flip = false;

    /// The size of a group, and the seconds between two.
    int minEmission = 1;
    int maxEmission = 1;
    float minFrequency = 0;
    float maxFrequency = 0;

    /// The wait stands still while this many are on the lane.
    int maxParticles = 3;

private:
    struct Particle
    {
        const ParticleType* type = nullptr;
        Weak<SceneObject> pivot;
        float speed = 0;
        float position = 0;
    };

    void OnStarted() override;
    void Update() override;
    void OnDisabled() override;
    Vector3 From() const;
    Vector3 To() const;
    float WidthOf(const Particle& particle) const;
    void Emit(int count);
    void Move(float seconds);

    runtime::Lottery<const ParticleType*> particleTypesLottery;

    /// The foremost first.
    std::vector<Particle> activeParticles;
    float emitProgress = 0;
    float nextEmitTime = 0;
    bool lastEmitFullyVisible = false;
};

} // namespace fizzmere::board_view

#pragma once

#include "engine/scene/Component.h"

#include <vector>

// Small helpers for the drawing order of renderers and for particles.

namespace fizzmere {
class ParticleEmitter;
}

namespace fizzmere::board_view {

/// When enabled, gives the renderers below it sorting orders by their depth.
class SortTransformChildrenByZ : public Component
{
public:
    static void Describe(TypeBuilder<SortTransformChildrenByZ>& type);

    std::vector<Weak<SceneObject>> additionalTransforms;

private:
    void OnEnabled() override;
};

/// Rides on the oldest particle of an emitter.
class ParticleFollower : public Component
{
public:
    static void Describe(TypeBuilder<ParticleFollower>& type);

    Weak<ParticleEmitter> particleSystem;

private:
    void LateUpdate() override;
};

/// Freezes an emitter's particles after a delay.
class PauseParticleSystem : public Component
{
public:
    static void Describe(TypeBuilder<PauseParticleSystem>& type);

    Weak<ParticleEmitter> particleSystem;
    float delay = 0;

private:
    void Update() override;
};

} // namespace fizzmere::board_view

#pragma once

#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/scene/Component.h"

namespace fizzmere {
class Fiber;
class SkeletonPlayer;
} // namespace fizzmere

namespace fizzmere::ui {
class UIElement;
}

namespace fizzmere::board_view {

class SpawnedEffect;

/// Spawns pooled effects at fixed places, at random intervals.
class EffectSpawner : public Component
{
public:
    struct Spawner
    {
        std::string effect;
        Weak<SceneObject> spawnLocation;

        /// The shortest and the longest pause, in seconds.
        float minFrequency = 0;
        float maxFrequency = 0;
    };

    static void Describe(TypeBuilder<EffectSpawner>& type);

    std::vector<Spawner> spawners;

private:
    void OnStarted() override;
    void Update() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    Routine SpawnLoop(Spawner spawner);
    void Spawn(const Spawner& spawner);

    std::vector<Ref<Fiber>> spawnFibers;
    std::vector<Weak<SpawnedEffect>> spawnedEffects;
};

/// Scrolls the texture of its renderer's shared material, and so of everything else that uses it.
class ScrollingResourceQuad : public Component
{
public:
    static void Describe(TypeBuilder<ScrollingResourceQuad>& type);

    /// Texture widths and heights a second.
    Vector2 scrollSpeed;

private:
    void Update() override;

    Vector2 scrollOffset;
};

/// Parallax: each layer sinks by its own share of an area's height while a followed object crosses that area.
class SkyBackground : public Component
{
public:
    struct Layer
    {
        Weak<SceneObject> transform;
        float moveFactor = 0;
        Vector3 source;
        Vector3 dest;
    };

    /// Nothing moves before this.
    void Initialize(Weak<SceneObject> followed);

    static void Describe(TypeBuilder<SkyBackground>& type);

    Weak<ui::UIElement> emptyArea;
    std::vector<Layer> layers;

private:
    void Update() override;

    Weak<SceneObject> parallaxTransform;
};

/// While the pointer is held, turns a character's look towards it by blending five animations.
class SpineLookAt : public Component
{
public:
    static void Describe(TypeBuilder<SpineLookAt>& type);

    Weak<SkeletonPlayer> spine;

    /// The animations are this and "Base", "Up", "Right", "Down" or "Left".
    std::string anim = "Idle";
    Weak<SceneObject> referenceCube;
    float lookAtSpeed = 3;

    /// Weighs each direction by its share of the look; otherwise by the angle to it.
    bool useFirstMethod = true;

private:
    void OnStarted() override;
    void Update() override;

    float neutralMix = 0;
};

} // namespace fizzmere::board_view

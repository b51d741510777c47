#pragma once

#include "board_view/effects/SpawnedEffect.h"
#include "engine/animation/AnimationCurve.h"

namespace fizzmere {
class ParticleEmitter;
}

namespace fizzmere::board_view {

class Renderable;

/// Flies from the moves counter to a piece when the spare moves turn into power pieces.
class AftermathMovesTrailEffect : public SpawnedEffect
{
public:
    /// Parameter 0. The positions are in the world.
    struct Parameters
    {
        Vector3 start;
        Vector3 end;
        float delay = 0;
    };

    static void Describe(TypeBuilder<AftermathMovesTrailEffect>& type);

    Weak<SceneObject> movementPivot;
    Weak<ParticleEmitter> particleSystem;
    AnimationCurve movementCurve;
    float downwardsMovement = 0;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
};

/// Makes a piece jump from the spawner that released it to its cell. Parameter 0 is the piece's entity.
class HittableSpawnerEntityMovementEffect : public SpawnedEffect
{
public:
    static void Describe(TypeBuilder<HittableSpawnerEntityMovementEffect>& type);

    float animationDuration = 0;
    AnimationCurve movementCurve;
    AnimationCurve scaleCurve;
    Weak<SceneObject> startPosition;
    float jumpHeight = 0;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
    void Ended() override;
    void LateUpdate() override;
    Weak<SceneObject> Piece() const;

    Weak<Renderable> renderable;
    float animationProgress = 0;
};

/// Flies to parameter 0, a world position.
class QueenFireballEffect : public SpawnedEffect
{
public:
    static void Describe(TypeBuilder<QueenFireballEffect>& type);

    Weak<SceneObject> movePivot;
    AnimationCurve movementCurve;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
};

/// Rockets that fly apart, each along its own x axis. Without parameter 0, a direction, the last turn stays.
class RocketEffect : public SpawnedEffect
{
public:
    static void Describe(TypeBuilder<RocketEffect>& type);

    std::vector<Weak<SceneObject>> rockets;
    std::vector<Weak<SceneObject>> pivotsToHideWhenComplete;
    float distance = 0;
    AnimationCurve movementCurve;
    float duration = 0;
    float waitTimeBeforeTermination = 0;
    Weak<SceneObject> rotationPivot;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
    void ShowPivots(bool show) const;
};

} // namespace fizzmere::board_view

#pragma once

#include "board_view/effects/SpawnedEffect.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/LayerMask.h"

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
    /// Hidden when the flight ends, and during it while no camera sees any of their renderers: the rockets fly far
    /// off the screen.
    std::vector<Weak<SceneObject>> pivotsToHideWhenComplete;
    float distance = 0;
    AnimationCurve movementCurve;
    float duration = 0;
    float waitTimeBeforeTermination = 0;
    Weak<SceneObject> rotationPivot;

private:
    /// A box in a pivot's own space around everything that its renderers' meshes draw, which the parts of a pivot keep
    /// from flight to flight and copies of a template share; unknown until the renderers all have their meshes, and
    /// endless for a shader that moves vertices.
    struct Reach
    {
        Vector3 centre;
        Vector3 halfSize{-1};

        bool IsKnown() const { return halfSize.x >= 0; }
    };

    Routine AnimationLogic(EffectParameters parameters) override;
    void PlaceRockets(float progress) const;
    void ShowPivots(bool show) const;
    void FollowFlight();
    void OnDespawned() override;
    static std::vector<Reach>& ReachesOf(RocketEffect& effect);
    static Reach MeasureReach(const SceneObject& pivot);

    /// After every late update, when the cameras and rockets stand where the frame draws them.
    static void HidePivotsOutOfSight();

    /// Those of the pivots, shared with the other copies of the template; a copy without one keeps its own.
    std::vector<Reach>* reaches = nullptr;
    std::vector<Reach> ownReaches;
    /// Those of each pivot's renderers, as they were when the flight began, for a copy that the pool did not make;
    /// a pool's copy plays on one layer.
    std::vector<LayerMask> layers;
    bool isFlying = false;
    bool isFollowed = false;
};

} // namespace fizzmere::board_view

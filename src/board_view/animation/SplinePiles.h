#pragma once

#include "board_view/animation/Spline.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "runtime/tools/MeshBuilder.h"

namespace fizzmere::board_view {

/// A trail of textured piles that grow in, one after another, along a path of markers, with an actor just behind the
/// front. It is rebuilt in every frame, so the markers and the progress may be animated.
class SplinePiles : public Component
{
public:
    static void Describe(TypeBuilder<SplinePiles>& type);

    /// Its active descendants, other than the actor, are the markers.
    Weak<SceneObject> nodesRoot;
    Weak<SceneObject> actorPivot;

    /// A pile's scale while it grows, and by its place along the path.
    AnimationCurve scaleCurve;
    AnimationCurve distanceScaleCurve;

    /// The distance between two piles.
    float pilePerDistance = 1;
    int tileImagesAcross = 3;
    int randomSeed = 0;

    /// Half the width and the height.
    Vector2 quadSize;
    Vector2 quadOffset;
    float animationProgress = 0;

    /// How many piles are growing at once.
    float overlap = 1;

private:
    void Update() override;
    void CollectMarkers(const SceneObject& parent);

    Spline3 spline;
    runtime::MeshBuilder meshBuilder;
};

} // namespace fizzmere::board_view

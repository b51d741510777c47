#pragma once

#include "board_view/animation/Spline.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

#include <span>

namespace fizzmere {
class Mesh;
class MeshRenderer;
} // namespace fizzmere

namespace fizzmere::board_view {

/// A flat ribbon along a smooth curve, drawn by the MeshRenderer of its object. The texture repeats once a step.
class SplineMesh : public Component
{
public:
    /// From `nodePositions`, or else from `sourcePositions`. With fewer than two points the mesh stays as it is.
    void UpdateMesh();
    void CreateSplineMesh(std::span<const Vector3> points);

    static void Describe(TypeBuilder<SplineMesh>& type);

    /// The distance of each edge from the points.
    float width = 4;
    float startU = 0;
    float endU = 3.005f;
    float segmentEvery = 50;

    /// Along the drawn part, from 0 to 1.
    AnimationCurve alphaCurve;

    /// The start and the length of the drawn part, as shares of the whole ribbon.
    float position = 0;
    float length = 0;

    /// The texture starts at a random v up to this, so that no two ribbons look alike.
    float randomV = 0;

    /// Rebuilds the mesh every frame.
    bool update = false;
    std::vector<Weak<SceneObject>> sourcePositions;

    /// In the object's own space.
    std::vector<Vector3> nodePositions;

    /// Gives the two edges.
    Event<Spline2&, Spline2&> MeshUpdated;

private:
    void OnCreated() override;
    void Update() override;
    void BuildMesh(Spline2& first, Spline2& second);

    Ref<Mesh> mesh;
    Weak<MeshRenderer> renderer;
    float randomStartV = 0;

    // Kept from one build to the next, so that a ribbon rebuilt every frame reuses their room.
    Spline2 firstEdge;
    Spline2 secondEdge;
    std::vector<Vector3> sourcePoints;
};

} // namespace fizzmere::board_view

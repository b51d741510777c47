#pragma once

#include "board_view/animation/Spline.h"
#include "core/math/Color.h"
#include "engine/scene/Component.h"

#include <optional>

// The line that joins the nodes of the daily quest's path.

namespace fizzmere {
class Mesh;
class MeshRenderer;
} // namespace fizzmere

namespace fizzmere::meta {

/// Marks a child of a quest path as one of the points that the path runs through.
class DailyQuestSplineNode : public Component
{
public:
    static void Describe(TypeBuilder<DailyQuestSplineNode>& type);
};

/// The line of a quest path: a ribbon through its marked children, drawn by the MeshRenderer that `meshFilter` names.
/// The mesh and its buffers are made on first use and then refilled.
class DailyQuestSpline : public Component
{
public:
    /// Takes the points from the marked direct children, in child order, in this object's own space.
    void CalculateSpline();

    /// The straight mesh when `linear`, else the curved one.
    void UpdateMesh();
    void CreateLinearMesh();
    void CreateSplineMesh();

    float GetLength();

    /// Replaces the points made by an earlier call with `amount` copies of `nodeTemplate`; the first stays inactive.
    void CreateNodes(const Ref<SceneObject>& nodeTemplate, int amount);

    /// Empty before the first UpdateMesh.
    const Ref<Mesh>& GetMesh() const { return mesh; }

    static void Describe(TypeBuilder<DailyQuestSpline>& type);

    Weak<MeshRenderer> meshFilter;
    int segments = 64;
    float width = 0.08f;
    float StartMargin = 0.25f;
    float EndMargin = 0.25f;
    Color color{148 / 255.f, 195 / 255.f, 214 / 255.f, 1};
    bool linear = false;
    bool flipUVOnOppositeX = false;
    bool ignoreInactiveNodes = false;
    std::vector<Weak<DailyQuestSplineNode>> nodes;

private:
    void EnsureSpline();
    void PrepareBuffers();
    void ApplyMesh();

    std::optional<board_view::Spline2> spline;
    Ref<Mesh> mesh;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
};

} // namespace fizzmere::meta

/*
 * Builds the ribbon mesh of a quest path from the positions of marked child objects. The points
 * are gathered into a cached spline, which becomes either one quad per straight leg or a strip
 * sampled at even distances along the curve; both routes fill the same buffers and hand them to
 * one reused mesh. The mesh builders gather points only when there is no spline yet, so after
 * children are moved, added or removed, CalculateSpline must run again before UpdateMesh can show
 * the change.
 */
#include "meta/daily_quests/DailyQuestPath.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <glm/geometric.hpp>

namespace fizzmere::meta {

namespace {

constexpr float PathZ = 0.1f;
constexpr float ShortestStep = 0.00001f;

/// Unit length, or zero for a step too short to have a direction.
Vector2 DirectionOf(Vector2 step)
{
    // The zero result makes the ribbon's side offset zero as well, so both edges meet in the point
    // itself instead of being divided by almost nothing.
    const float length = glm::length(step);
    return length > ShortestStep ? step / length : Vector2{};
}

} // namespace

void DailyQuestSplineNode::Describe(TypeBuilder<DailyQuestSplineNode>& type)
{
    type.Name("DailyQuestSplineNode").Base<Component>();
}

void DailyQuestSpline::Describe(TypeBuilder<DailyQuestSpline>& type)
{
    type.Name("DailyQuestSpline")
        .Base<Component>()
        .Field("meshFilter", &DailyQuestSpline::meshFilter)
        .Field("segments", &DailyQuestSpline::segments)
        .Field("width", &DailyQuestSpline::width)
        .Field("StartMargin", &DailyQuestSpline::StartMargin)
        .Field("EndMargin", &DailyQuestSpline::EndMargin)
        .Field("color", &DailyQuestSpline::color)
        .Field("linear", &DailyQuestSpline::linear)
        .Field("flipUVOnOppositeX", &DailyQuestSpline::flipUVOnOppositeX)
        .Field("ignoreInactiveNodes", &DailyQuestSpline::ignoreInactiveNodes)
        .Field("nodes", &DailyQuestSpline::nodes);
}

void DailyQuestSpline::CalculateSpline()
{
    if (!spline)
        spline.emplace();
    spline->nodes.clear();
    for (const Weak<SceneObject>& child : Owner()->Children())
    {
        if (!child || !child->GetComponent<DailyQuestSplineNode>())
            continue;
        // The first copy made by CreateNodes is inactive, so with this flag the path begins at the
        // second one.
        if (ignoreInactiveNodes && !child->IsActiveInHierarchy())
            continue;
        // Vertices are in this object's own space, so world positions are converted and the ribbon
        // follows the object when it moves.
        const Vector3 local = Owner()->InverseTransformPoint(child->Position());
        spline->nodes.emplace_back(local.x, local.y);
    }
    spline->MakeDirty();
    spline->CalculateSpline();
}

void DailyQuestSpline::EnsureSpline()
{
    if (!spline)
        CalculateSpline();
}

void DailyQuestSpline::UpdateMesh()
{
    if (linear)
        CreateLinearMesh();
    else
        CreateSplineMesh();
}

void DailyQuestSpline::PrepareBuffers()
{
    if (!mesh)
        mesh = New<Mesh>();
    vertices.clear();
    triangles.clear();
    colors.clear();
    uvs.clear();
}

void DailyQuestSpline::ApplyMesh()
{
    // Old triangles are dropped before the vertices change, since they could point past the end of
    // a shorter list. New triangles go in last, once the vertices they index exist.
    mesh->Clear();
    mesh->vertices = vertices;
    mesh->colors = colors;
    mesh->uvs = uvs;
    mesh->SetTriangles(triangles);
    if (meshFilter)
        meshFilter->SetMesh(mesh);
}

void DailyQuestSpline::CreateLinearMesh()
{
    EnsureSpline();
    PrepareBuffers();
    const std::vector<Vector2>& points = spline->nodes;
    for (std::size_t index = 1; index < points.size(); ++index)
    {
        const Vector2 a = points[index - 1];
        const Vector2 b = points[index];
        const Vector2 direction = DirectionOf(b - a);
        // The direction turned by a quarter, so `width` is half the ribbon: 0.08 draws it 0.16
        // wide. Going straight up, the first edge lies on the left.
        const Vector2 offset = width * Vector2{-direction.y, direction.x};
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {Vector3(a + offset, PathZ), Vector3(a - offset, PathZ),
                                         Vector3(b - offset, PathZ), Vector3(b + offset, PathZ)});
        colors.insert(colors.end(), 4, color);
        const float u = flipUVOnOppositeX && b.x > a.x ? 0.95f : 0.05f;
        uvs.insert(uvs.end(), {{u, 0}, {1 - u, 0}, {1 - u, 1}, {u, 1}});
        // Each leg owns its four vertices, so legs share none at a corner. The second leg starts
        // at 4 and adds 4, 7, 6 and 4, 6, 5.
        triangles.insert(triangles.end(), {first, first + 3, first + 2, first, first + 2, first + 1});
    }
    ApplyMesh();
}

void DailyQuestSpline::CreateSplineMesh()
{
    // Leaves before the buffers are touched, so an earlier mesh stays as it was, and the divisions
    // by `segments` never see zero.
    if (segments <= 0)
        return;
    EnsureSpline();
    PrepareBuffers();
    const float length = spline->FullLength();
    // A length of 10 with margins of 0.25 and 64 segments gives steps of 9.5 / 64, about 0.148,
    // and 65 pairs of vertices.
    const float step = (length - EndMargin - StartMargin) / static_cast<float>(segments);
    for (int index = 0; index <= segments; ++index)
    {
        const float distance = StartMargin + step * static_cast<float>(index);
        const Vector2 point = spline->Evaluate(distance);
        const Vector2 direction = DirectionOf(spline->Evaluate(distance + 0.01f) - point);
        const Vector2 offset = width * Vector2{-direction.y, direction.x};
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {Vector3(point + offset, PathZ), Vector3(point - offset, PathZ)});
        colors.insert(colors.end(), 2, color);
        const float v = static_cast<float>(index) / static_cast<float>(segments);
        uvs.insert(uvs.end(), {{0, v}, {1, v}});
        // The quad reaches forward to the pair that the next round adds, so the last pair starts
        // none.
        if (index < segments)
            triangles.insert(triangles.end(), {first, first + 3, first + 1, first, first + 2, first + 3});
    }
    ApplyMesh();
}

float DailyQuestSpline::GetLength()
{
    EnsureSpline();
    return spline->FullLength();
}

void DailyQuestSpline::CreateNodes(const Ref<SceneObject>& nodeTemplate, int amount)
{
    for (const Weak<DailyQuestSplineNode>& node : std::exchange(nodes, {}))
        if (node)
            node->Owner()->Destroy();
    for (int index = 0; index < amount; ++index)
    {
        const Weak<SceneObject> copy = Instantiate(nodeTemplate, Owner());
        Weak<DailyQuestSplineNode> marker = copy->GetComponent<DailyQuestSplineNode>();
        // Without the marker CalculateSpline would pass over the copy.
        if (!marker)
            marker = copy->AddComponent<DailyQuestSplineNode>();
        nodes.push_back(marker);
        copy->SetActive(index > 0);
    }
}

} // namespace fizzmere::meta

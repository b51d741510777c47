/*
 * Builds a flat ribbon along a line of points, as used for beams. UpdateMesh picks the points,
 * CreateSplineMesh lays a smooth edge on either side of them, and BuildMesh fills the stretch
 * between the edges that `position` and `length` select. The edges, the point list and the mesh
 * are kept between builds, so each build clears them first. It runs every frame if `update` is
 * set, and otherwise when a caller asks.
 */
#include "board_view/effects/SplineMesh.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"

namespace fizzmere::board_view {
namespace {

/// The three quads between one row of four vertices and the next.
constexpr int StepTriangles[] = {0, 4, 1, 4, 5, 1, 1, 5, 2, 5, 6, 2, 2, 6, 3, 6, 7, 3};

// Gives the unit vector to the right of the path at a point, from the mean of the directions in
// and out. For (0,0), (1,0), (1,1) the middle point has direction (1,1) and normal (0.71,-0.71).
// An end point uses its one neighbour.
Vector2 NormalAt(std::span<const Vector3> points, std::size_t i)
{
    const Vector3 arriving = i > 0 ? Normalized(points[i] - points[i - 1]) : Vector3();
    const Vector3 leaving = i + 1 < points.size() ? Normalized(points[i + 1] - points[i]) : Vector3();
    const Vector3 direction = arriving + leaving;
    return Normalized(Vector2(direction.y, -direction.x));
}

} // namespace

void SplineMesh::Describe(TypeBuilder<SplineMesh>& type)
{
    type.Name("SplineMesh")
        .Base<Component>()
        .Field("width", &SplineMesh::width)
        .Field("startU", &SplineMesh::startU)
        .Field("endU", &SplineMesh::endU)
        .Field("segmentEvery", &SplineMesh::segmentEvery)
        .Field("alphaCurve", &SplineMesh::alphaCurve)
        .Field("position", &SplineMesh::position)
        .Field("length", &SplineMesh::length)
        .Field("randomV", &SplineMesh::randomV)
        .Field("update", &SplineMesh::update)
        .Field("sourcePositions", &SplineMesh::sourcePositions)
        .Field("nodePositions", &SplineMesh::nodePositions);
}

void SplineMesh::OnCreated()
{
    // Drawn once for each instance, so that ribbons side by side need not show the same part of
    // the texture.
    randomStartV = Random::Value() * randomV;
}

void SplineMesh::Update()
{
    if (update)
        UpdateMesh();
}

void SplineMesh::UpdateMesh()
{
    // Explicit nodes win over source objects and are taken as local positions, while the sources'
    // world positions are converted. With fewer than two of either, the mesh stays as it was.
    if (nodePositions.size() >= 2)
        return CreateSplineMesh(nodePositions);
    if (sourcePositions.size() < 2)
        return;

    sourcePoints.clear();
    for (const Weak<SceneObject>& source : sourcePositions)
        sourcePoints.push_back(Owner()->InverseTransformPoint(source->Position()));
    CreateSplineMesh(sourcePoints);
}

void SplineMesh::CreateSplineMesh(std::span<const Vector3> points)
{
    for (Spline2* edge : {&firstEdge, &secondEdge})
    {
        edge->nodes.clear();
        edge->cyclic = false;
        edge->MakeDirty();
    }
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // Applied to both sides, so the ribbon is twice `width` across.
        const Vector2 offset = NormalAt(points, i) * width;
        firstEdge.nodes.push_back(Vector2(points[i]) + offset);
        secondEdge.nodes.push_back(Vector2(points[i]) - offset);
    }
    firstEdge.CalculateSpline();
    secondEdge.CalculateSpline();
    BuildMesh(firstEdge, secondEdge);
    MeshUpdated.Raise(firstEdge, secondEdge);
}

void SplineMesh::BuildMesh(Spline2& first, Spline2& second)
{
    if (!mesh)
        mesh = New<Mesh>();
    if (!renderer)
        renderer = Owner()->GetComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    // Cleared before the early return below, so a length of 0 leaves nothing to draw.
    mesh->Clear();

    const float longest = std::max(first.FullLength(), second.FullLength());
    // Steps follow the longer edge and round up: a length of 10, half of it drawn, with a segment
    // every 2 gives 2.5, so 3 steps. That makes 4 rows, 16 vertices and 54 indices.
    const int steps = segmentEvery > 0 ? CeilToInt(longest * length / segmentEvery) : 0;
    if (steps <= 0)
        return;

    // Each row is written in place: the lists are sized once, and a row's quads and vertices go where they belong.
    const auto rows = static_cast<std::size_t>(steps) + 1;
    std::vector<int>& triangles = mesh->Triangles();
    triangles.resize(static_cast<std::size_t>(steps) * std::size(StepTriangles));
    mesh->vertices.resize(rows * 4);
    mesh->colors.resize(rows * 4);
    mesh->uvs.resize(rows * 4);
    int* triangle = triangles.data();
    Vector3* vertex = mesh->vertices.data();
    Color* color = mesh->colors.data();
    Vector2* uv = mesh->uvs.data();
    for (int row = 0; row <= steps; ++row)
    {
        // The last row has no row after it to join to.
        if (row < steps)
            for (const int index : StepTriangles)
                *triangle++ = 4 * row + index;

        const float along = static_cast<float>(row) / static_cast<float>(steps);
        // `along` runs from 0 to 1 over the drawn part, `share` over the whole path: with position
        // 0.25 and length 0.75, the middle row lies at 0.625. Each edge scales the share by its
        // own length, which keeps the two sides level in a bend.
        const float share = position + length * along;
        const Vector3 a(first.Evaluate(first.FullLength() * share), 0);
        const Vector3 b(second.Evaluate(second.FullLength() * share), 0);
        // The curve is read over the drawn part, so the fade at the ends moves with the ribbon.
        const Color body = Color::White().WithAlpha(alphaCurve.Evaluate(along));
        const Color rim = body.WithAlpha(0);
        // Grows by 1 a row, so a step spans one height of the texture however long it is.
        const float v = randomStartV + static_cast<float>(row);

        *vertex++ = a;
        *vertex++ = a;
        *vertex++ = b;
        *vertex++ = b;
        *color++ = rim;
        *color++ = body;
        *color++ = body;
        *color++ = rim;
        *uv++ = {startU, v};
        *uv++ = {startU, v};
        *uv++ = {endU, v};
        *uv++ = {endU, v};
    }
}

} // namespace fizzmere::board_view

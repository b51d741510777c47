/*
 * Rebuilds one mesh of textured quads in every update from the markers under `nodesRoot`. The
 * markers become the nodes of the spline, its measured length sets the number of piles, and
 * `animationProgress` sets how far each has grown. The actor is then placed on the same spline.
 */
#include "board_view/animation/SplinePiles.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "runtime/random/SubtractiveGenerator.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fizzmere::board_view {

void SplinePiles::Describe(TypeBuilder<SplinePiles>& type)
{
    type.Name("SplinePiles")
        .Base<Component>()
        .Field("nodesRoot", &SplinePiles::nodesRoot)
        .Field("actorPivot", &SplinePiles::actorPivot)
        .Field("scaleCurve", &SplinePiles::scaleCurve)
        .Field("distanceScaleCurve", &SplinePiles::distanceScaleCurve)
        .Field("pilePerDistance", &SplinePiles::pilePerDistance)
        .Field("tileImagesAcross", &SplinePiles::tileImagesAcross)
        .Field("randomSeed", &SplinePiles::randomSeed)
        .Field("quadSize", &SplinePiles::quadSize)
        .Field("quadOffset", &SplinePiles::quadOffset)
        .Field("animationProgress", &SplinePiles::animationProgress)
        .Field("overlap", &SplinePiles::overlap);
}

void SplinePiles::Update()
{
    spline.nodes.clear();
    CollectMarkers(*nodesRoot);
    spline.MakeDirty();
    // RealLength and FullLength do not rebuild the curves, so this has to come before both are
    // read.
    spline.CalculateSpline();

    // Rounding in the measured length must not add a pile.
    const int piles = pilePerDistance > 0 ? CeilToInt(spline.RealLength() / pilePerDistance - 1e-4f) : 0;
    const auto count = static_cast<float>(piles);
    const float imageWidth = 1 / static_cast<float>(tileImagesAcross);
    // Seeded afresh in every frame, and drawn from once per pile even when its scale is 0, so a
    // pile keeps its image while the trail grows.
    runtime::SubtractiveGenerator random(randomSeed);
    meshBuilder.Clear();
    for (int i = 0; i < piles; ++i)
    {
        // Runs from the far end back: four piles lie at 1, 0.75, 0.5 and 0.25.
        const float along = 1 - static_cast<float>(i) / count;
        // With four piles, an overlap of 1 and a progress of 0.6, the pile at 0.25 is full grown,
        // the one at 0.5 is at 0.4 and the one at 0.75 has not begun.
        const float growth = Clamp01((animationProgress - along) * count / overlap);
        const float scale = scaleCurve.Evaluate(growth) * distanceScaleCurve.Evaluate(along);
        // Evaluate measures along the chords, so the fraction is taken of FullLength, not of the
        // RealLength that gave the count.
        const Vector3 center = spline.Evaluate(spline.FullLength() * along) + Vector3(quadOffset * scale, 0);
        const auto image = static_cast<float>(random.Range(0, tileImagesAcross));
        meshBuilder.AddQuad(glm::scale(glm::translate(Matrix(1), center), Vector3(scale)), quadSize,
                            {image * imageWidth, 0, imageWidth, 1}, Color::White());
    }

    const auto renderer = Owner()->GetOrAddComponent<MeshRenderer>();
    if (!renderer->GetMesh())
        renderer->SetMesh(New<Mesh>());
    meshBuilder.ApplyToMesh(*renderer->GetMesh());

    if (!actorPivot || piles <= 0)
        return;
    // Two piles behind the front: with ten piles and a progress of 0.6 this is 0.4 of the way.
    // Early on the value is negative, and the spline then answers with its start.
    const Vector3 behindFront = spline.Evaluate(spline.FullLength() * (animationProgress - 2 / count));
    actorPivot->SetPosition(Owner()->TransformPoint(behindFront));
    actorPivot->SetLocalScale(Vector3(distanceScaleCurve.Evaluate(animationProgress)));
}

// Goes depth first, a marker before its own children, and this order is the order of the path. An
// inactive child is left out with everything below it.
void SplinePiles::CollectMarkers(const SceneObject& parent)
{
    for (const Ref<SceneObject>& child : parent.ChildList())
    {
        // The actor's own parts are no markers either.
        if (!child->IsActiveSelf() || child.Get() == actorPivot.Get())
            continue;
        spline.nodes.push_back(child->LocalPosition());
        CollectMarkers(*child);
    }
}

} // namespace fizzmere::board_view

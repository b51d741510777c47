/*
 * Corrects the owner's z in LateUpdate from its layer and height, writing the position only when z
 * is off by more than the tolerance.
 */
#include "board_view/systems/ZSorter.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::board_view {

namespace {

constexpr float DepthPerHeight = 0.0001f;
constexpr float DepthTolerance = 0.0001f;

} // namespace

void ZSorter::Describe(TypeBuilder<ZSorter>& type)
{
    type.Name("Fizzmere.ZSorter").Base<Component>().Field("layer", &ZSorter::layer);
}

void ZSorter::LateUpdate()
{
    const Vector3 position = Owner()->Position();
    // BoardPiece at y 2 gives -1 + 0.0002 = -0.9998, slightly behind one at y 0.
    const float depth = ZLayerExtension::Z(layer) + position.y * DepthPerHeight;
    if (std::abs(position.z - depth) > DepthTolerance)
        Owner()->SetPosition({position.x, position.y, depth});
}

} // namespace fizzmere::board_view

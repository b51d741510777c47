/*
 * Searches the cameras' culling masks on every update and moves its owner's whole tree to the
 * layer found.
 */
#include "popups/widgets/RenderByTopCamera.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::popups {

void RenderByTopCamera::Describe(TypeBuilder<RenderByTopCamera>& type)
{
    type.Name("RenderByTopCamera").Base<Component>();
}

void RenderByTopCamera::Update()
{
    // Starts at LayerCount - 2 because LayerCount - 1 is the last layer; if no camera matches, the
    // layer stays.
    for (int layer = SceneObject::LayerCount - 2; layer >= 0; --layer)
        for (const Weak<Camera>& camera : Camera::All())
            if (HasLayer(camera->cullingMask, layer))
                return Owner()->SetLayerRecursively(layer);
}

} // namespace fizzmere::popups

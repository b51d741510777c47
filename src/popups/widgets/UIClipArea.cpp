/*
 * Moves a set of objects to one layer, lets a camera draw just that layer, and passes the camera's
 * world rectangle to the material on its own renderer. The takeover happens once, on the first
 * late update with a camera; the rectangle is renewed on each.
 */
#include "popups/widgets/UIClipArea.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "ui/input/UICamera.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::popups {

void UIClipArea::Describe(TypeBuilder<UIClipArea>& type)
{
    type.Name("UIClipArea")
        .Base<Component>()
        .Field("camera", &UIClipArea::camera)
        .Field("layerToRenderTo", &UIClipArea::layerToRenderTo)
        .Field("cameraObjects", &UIClipArea::cameraObjects);
}

Weak<Camera> UIClipArea::FindCameraFromGO(const SceneObject& object)
{
    return Camera::FindDrawingLayer(object.Layer());
}

void UIClipArea::LateUpdate()
{
    if (!camera)
        return;
    // The material doubles as the mark that the takeover is done.
    if (!material)
        TakeOverContent();

    // The orthographic size is half the visible height: an element 300 high gives 150. It comes
    // before the corner lookups, which depend on it.
    camera->orthographicSize = ui::GetElementSize(*this).y / 2;
    const Vector3 low = camera->ViewportToWorldPoint({0, 0, 0});
    const Vector3 extent = camera->ViewportToWorldPoint({1, 1, 1}) - low;
    if (material)
        material->SetVector("_CameraRect", {low.x, low.y, extent.x, extent.y});
}

void UIClipArea::TakeOverContent()
{
    material = Owner()->GetComponent<Renderer>()->OwnMaterial();
    for (const Weak<SceneObject>& object : cameraObjects)
        object->SetLayerRecursively(layerToRenderTo);
    camera->cullingMask = MaskOfLayer(layerToRenderTo);

    // The camera that draws this object must also accept input for the new layer, or the moved
    // objects would miss its events.
    if (const Weak<Camera> outer = FindCameraFromGO(*Owner()))
        if (const auto input = outer->Owner()->GetComponent<ui::UICamera>())
            input->eventReceiverMask |= MaskOfLayer(layerToRenderTo);
}

} // namespace fizzmere::popups

/*
 * Draws one coloured quad through a camera of its own, which clears nothing, so the views below
 * show through a translucent colour. SetColor decides whether that camera is on.
 */
#include "ui/views/FrontFillSheet.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace fizzmere::ui {

FrontFillSheet::FrontFillSheet(const Weak<SceneObject>& parent) : mesh(New<Mesh>())
{
    const Weak<SceneObject> object = SceneObject::Create("FadeCamera", parent);
    object->SetActive(false);
    camera = object->AddComponent<Camera>();
    // This is half the height: the camera sees 2 units, as high as the quad, and FitToScreen
    // widens the quad by the aspect, at 1.5 to 3x2.
    camera->orthographicSize = 1;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 1.5f;
    camera->clearMode = ClearMode::Nothing;

    mesh->AddQuad({}, {2, 0}, {0, 2}, {0, 0, 1, 1}, color);
    quad = SceneObject::Create("quad", object);
    quad->SetLocalPosition({0, 0, 1});
    const Weak<MeshRenderer> renderer = quad->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetSharedMaterial(New<Material>());
}

void FrontFillSheet::SetColor(const Color& value, bool isAnyViewShown)
{
    color = value;
    // The mesh keeps its last visible colour. With no view shown, a transparent value leaves the
    // camera on and that colour on screen.
    if (color.a > 0)
        std::ranges::fill(mesh->colors, color);
    camera->Owner()->SetActive(color.a > 0 || !isAnyViewShown);
}

float FrontFillSheet::ShownAlpha() const
{
    return camera->Owner()->IsActiveSelf() && !mesh->colors.empty() ? mesh->colors.front().a : 0;
}

void FrontFillSheet::PlaceAbove(int layerNumber)
{
    // The layer stops at the last one, but the depth goes on rising.
    quad->SetLayer(std::min(layerNumber + 1, SceneObject::LayerCount - 1));
    camera->cullingMask = LayerMask{1} << quad->Layer();
    camera->depth = static_cast<float>(layerNumber + 1);
}

void FrontFillSheet::FitToScreen(const Rect& viewport, float aspect)
{
    camera->viewport = viewport;
    quad->SetLocalScale({aspect, 1, 0});
}

} // namespace fizzmere::ui

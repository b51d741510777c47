/*
 * Darkens the screen with two cameras: one paints the cutouts as white blobs on a grey background
 * into a small texture, the other draws that texture over the view. Changes to placed cutouts,
 * darkness or fades reach MarkDirty, which wakes the first camera; RenderBlobs puts it back to
 * sleep, and the texture keeps its content until the next change. Enable and Disable run their
 * fades on one fiber, whose progress UpdateAlpha turns into the grey. Each cutout holds a weak
 * link to its overlay, which is cut on removal.
 */
#include "ui/effects/MaskOverlay.h"

#include "core/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "runtime/tools/MeshBuilder.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIWidget.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fizzmere::ui {

namespace {

constexpr int MaskSize = 256;
constexpr float FadeSeconds = 0.5f;
// Darkness up to this amount counts as none, and the cameras are switched off.
constexpr float Invisible = 0.001f;

/// A white disc with a wide, soft edge. Its pixels are worked out once: a booster or a tutorial step makes an overlay
/// each time.
Ref<Texture> MakeBlobTexture()
{
    static const Image blob = [] {
        constexpr int size = 64;
        constexpr float solidRadius = 18, outerRadius = 32;
        Image image(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                // Measured from the pixel's middle to the image's centre at 32. The disc is solid
                // up to a radius of 18 and gone at 32, so a radius of 25 is half-way through the
                // edge.
                const float radius = glm::length(Vector2(x, y) + 0.5f - outerRadius);
                image.At(x, y) =
                    Pixel::From({1, 1, 1, SmoothStep(1, 0, InverseLerp(solidRadius, outerRadius, radius))});
            }
        return image;
    }();
    return New<Texture>(blob);
}

/// Sees the square from -1 to 1, and nothing of the scene.
Weak<Camera> MakeCamera(std::string name)
{
    const Weak<Camera> camera = SceneObject::Create(std::move(name))->AddComponent<Camera>();
    camera->cullingMask = 0;
    camera->orthographicSize = 1;
    camera->nearClipPlane = 1;
    camera->farClipPlane = 2;
    return camera;
}

Matrix Placement(Vector2 center, Vector2 size)
{
    // The depth of 1.5 lies between the near and far planes that MakeCamera sets at 1 and 2. The
    // scale applies first, so the size does not stretch the centre's offset.
    return glm::scale(glm::translate(Matrix(1), Vector3(center, 1.5f)), Vector3(size, 1));
}

} // namespace

Weak<Camera> MaskOverlayCutout::FindCameraFromGO(const SceneObject& object)
{
    return Camera::FindDrawingLayer(object.Layer());
}

void MaskOverlayCutout::SetViewportPosition(Vector2 value)
{
    viewportPosition = value;
    Changed();
}

void MaskOverlayCutout::SetViewportSize(Vector2 value)
{
    viewportSize = value;
    Changed();
}

void MaskOverlayCutout::SetOval(bool value)
{
    oval = value;
    Changed();
}

// Without a camera the world values are taken as they are, and ask for no repaint: the holes are placed through
// their viewport values.
void MaskOverlayCutout::SetWorldPosition(Vector3 value)
{
    // Kept besides the viewport value, so that Refresh can convert it again after the camera has
    // moved.
    worldPosition = value;
    if (camera)
        SetViewportPosition(Vector2(camera->WorldToViewportPoint(value)));
    else
        viewportPosition = Vector2(value);
}

void MaskOverlayCutout::SetWorldSize(Vector2 value)
{
    worldSize = value;
    // With an aspect of 2 and an orthographic size of 5 the camera sees 20 by 10 units, and a size
    // of 10 by 5 becomes 1 by 1, half the view each way.
    if (camera)
        SetViewportSize(value / Vector2(camera->Aspect(), 1) / camera->orthographicSize);
    else
        viewportSize = value;
}

void MaskOverlayCutout::SetFromWorldSpace(Weak<Camera> through, Vector3 position, Vector2 size)
{
    // Must come first, since both setters below convert through this camera.
    camera = std::move(through);
    SetWorldPosition(position);
    SetWorldSize(size);
}

void MaskOverlayCutout::Refresh()
{
    if (camera)
        SetFromWorldSpace(camera, worldPosition, worldSize);
}

void MaskOverlayCutout::SetOvalFromSceneObject(const SceneObject& object, Vector2 size)
{
    SetFromWorldSpace(FindCameraFromGO(object), object.Position(), size);
    SetOval(true);
}

void MaskOverlayCutout::SetRectFromSceneobject(const SceneObject& object, Vector2 size)
{
    SetFromWorldSpace(FindCameraFromGO(object), object.Position(), size);
    SetOval(false);
}

void MaskOverlayCutout::Changed() const
{
    // Empty once the cutout is removed, so a caller that still holds it can change it without
    // waking the overlay.
    if (overlay)
        overlay->MarkDirty();
}

MaskOverlay::MaskOverlay()
    : renderBufferCamera(MakeCamera("RenderBufferCamera")),
      overlayCamera(MakeCamera("OverlayCamera")),
      blobMaterial(New<Material>("MaskOverlay_OverlayBlob", MakeBlobTexture())),
      blobMesh(New<Mesh>()),
      blobRectangleMesh(New<Mesh>()),
      enabledFiber(New<Fiber>())
{
    renderBufferCamera->targetTexture = New<RenderTexture>(MaskSize, MaskSize);
    renderBufferCamera->targetTexture->SetWrapMode(TextureWrapMode::Clamp);
    renderBufferCamera->AfterRender.Subscribe(this, &MaskOverlay::RenderBlobs);
    // Made here and not in the initialiser list, because it needs the render texture created
    // above.
    overlayMaterial = New<Material>("MaskOverlay", renderBufferCamera->targetTexture);
    overlayCamera->clearMode = ClearMode::Nothing;
    overlayCamera->depth = 100;
    overlayCamera->AfterRender.Subscribe(this, &MaskOverlay::RenderOverlay);
    overlayCamera->Owner()->SetActive(false);
    if (const auto& views = UIViewManager::Instance())
        overlayCamera->viewport = views->GetMainViewZoneRenderRect();

    runtime::MeshBuilder builder;
    builder.AddQuad(Matrix(1), Vector2(0.5f), {0, 0, 1, 1}, Color::White());
    builder.ApplyToMesh(*blobMesh);
    builder.Clear();
    // The texture rectangle is a sliver at the blob's solid centre, so the soft edge comes from
    // the vertex colours fading to transparent.
    builder.AddInsetQuad(Matrix(1), Vector2(0.5f), {0.5f, 0.5f, 0.001f, 0.001f}, Color::White(), {1, 1, 1, 0}, 0.95f);
    builder.ApplyToMesh(*blobRectangleMesh);
    // The progress is still 0, so this switches both cameras off until a fade begins.
    UpdateAlpha();
}

MaskOverlay::~MaskOverlay()
{
    Destroy();
}

void MaskOverlay::Destroy()
{
    // The fade goes first, since its steps use the cameras.
    enabledFiber->Terminate();
    RemoveCutouts([](const MaskOverlayCutout&) { return true; });
    enabledIds.clear();
    // The members are emptied before the objects are destroyed, so the destructor may call this
    // again after an explicit Destroy and finds nothing left to do.
    for (const Weak<Camera>& camera : {std::exchange(renderBufferCamera, {}), std::exchange(overlayCamera, {})})
        if (camera)
            camera->Owner()->Destroy();
}

void MaskOverlay::Enable(std::string id)
{
    // Ids form a set: enabling one twice still takes a single Disable to release it.
    enabledIds.insert(std::move(id));
    overlayCamera->Owner()->SetActive(true);
    enabledFiber->Start(AnimateEnabledProgress(1));
}

void MaskOverlay::Disable(const std::string& id)
{
    enabledIds.erase(id);
    if (!Enabled())
        enabledFiber->Start(AnimateEnabledProgress(0));
    MarkDirty();
}

void MaskOverlay::Clear()
{
    RemoveCutouts([](const MaskOverlayCutout&) { return true; });
    enabledIds.clear();
    // No id is left by now, so this starts the fade-out. The cutouts are already gone while the
    // darkness fades.
    Disable();
}

void MaskOverlay::SetAlpha(float value)
{
    alpha = value;
    UpdateAlpha();
}

float MaskOverlay::Depth() const
{
    return overlayCamera->depth;
}

void MaskOverlay::SetDepth(float value)
{
    overlayCamera->depth = value;
}

void MaskOverlay::SetDepthAboveView(const UIView& view)
{
    // A view without a camera leaves the depth as it was.
    if (const Weak<Camera> camera = view.ViewCamera())
        SetDepth(camera->depth + 0.05f);
}

Ref<MaskOverlayCutout> MaskOverlay::AddCutout(std::string layer)
{
    // Adding asks for no repaint by itself; the first viewport or shape setter called on the
    // linked cutout does.
    const auto cutout = cutouts.emplace_back(New<MaskOverlayCutout>());
    cutout->layer = std::move(layer);
    cutout->overlay = this;
    return cutout;
}

void MaskOverlay::AddUIElements(const std::string& layer, const std::vector<Weak<UIElement>>& elements)
{
    for (const Weak<UIElement>& element : elements)
        AddCutout(layer)->SetRectFromSceneobject(*element->Owner(), element->Size());
}

void MaskOverlay::RemoveAllCutoutsFromLayer(const std::string& layer)
{
    RemoveCutouts([&](const MaskOverlayCutout& cutout) { return cutout.layer == layer; });
}

void MaskOverlay::RemoveCutouts(const std::function<bool(const MaskOverlayCutout&)>& matches)
{
    // The list is moved out first, so that the cutouts to keep can be put back in their old order
    // while the loop runs.
    for (const Ref<MaskOverlayCutout>& cutout : std::exchange(cutouts, {}))
    {
        if (matches(*cutout))
            cutout->overlay = nullptr;
        else
            cutouts.push_back(cutout);
    }
    MarkDirty();
}

void MaskOverlay::Refresh()
{
    if (!Enabled())
        return;
    // RenderBlobs counts this down: two paints convert the world values again, and the camera
    // sleeps after a third.
    wantsRefresh = 2;
    MarkDirty();
}

void MaskOverlay::MarkDirty()
{
    if (renderBufferCamera)
        renderBufferCamera->Owner()->SetActive(true);
}

void MaskOverlay::UpdateAlpha()
{
    // A fade may outlast the scene.
    if (!renderBufferCamera || !overlayCamera)
        return;
    // An alpha of 0.5 gives a brightness of 0.75 half-way through the fade and 0.5 at its end.
    const float brightness = 1 - alpha * enabledProgress;
    renderBufferCamera->backgroundColor = {brightness, brightness, brightness};
    renderBufferCamera->SetEnabled(brightness < 1 - Invisible);
    overlayCamera->SetEnabled(brightness < 1 - Invisible);
    MarkDirty();
}

Routine MaskOverlay::AnimateEnabledProgress(float dest)
{
    // Starts from the present progress, so turning round in the middle of a fade causes no jump.
    co_yield FiberAnimation::Animate(FadeSeconds, AnimationCurve::EaseInOut(0, enabledProgress, 1, dest),
                                     [this](float progress) {
                                         enabledProgress = progress;
                                         UpdateAlpha();
                                     });
    // Only a finished fade-out gets here with so little progress. The camera may be gone if the
    // scene ended meanwhile.
    if (overlayCamera && enabledProgress <= Invisible)
        overlayCamera->Owner()->SetActive(false);
}

void MaskOverlay::RenderBlobs(DrawList& list)
{
    for (const Ref<MaskOverlayCutout>& cutout : cutouts)
    {
        if (wantsRefresh > 0)
            cutout->Refresh();
        // Viewport positions from 0 to 1 become -1 to 1: a position of 0.75 by 0.5 lands at 0.5 by
        // 0.
        list.Add(cutout->Oval() ? *blobMesh : *blobRectangleMesh,
                 Placement(2.f * cutout->ViewportPosition() - 1.f, cutout->ViewportSize()), *blobMaterial);
    }
    // Sleeping comes after the loop, because refreshing a cutout marks the overlay dirty and would
    // wake the camera again.
    if (wantsRefresh > 0)
        --wantsRefresh;
    else if (renderBufferCamera)
        renderBufferCamera->Owner()->SetActive(false);
}

void MaskOverlay::RenderOverlay(DrawList& list)
{
    // The view is 2 units high and twice the aspect wide, so the quad fills it: 1 by 2 at an
    // aspect of 0.5.
    if (overlayCamera)
        list.Add(*blobMesh, Placement({}, {2 * overlayCamera->Aspect(), 2}), *overlayMaterial);
}

} // namespace fizzmere::ui

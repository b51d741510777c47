/*
 * Keeps the list of enabled cameras, hooks drawing into the frame, and converts points between
 * world, viewport and screen. Enabling a camera adds it to the one list and disabling takes it out
 * again, so lookups see enabled cameras alone. Viewport space is the meeting point of the
 * conversions: those between world and screen chain a step that rests on HalfSize with one that
 * rests on PixelRect.
 */
#include "engine/render/Camera.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace fizzmere {
namespace {

std::vector<Weak<Camera>> enabledCameras;

} // namespace

void Camera::Describe(TypeBuilder<Camera>& type)
{
    type.Name("Camera")
        .Base<Component>()
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("viewport", &Camera::viewport)
        .Field("clearMode", &Camera::clearMode)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("targetTexture", &Camera::targetTexture);
}

const std::vector<Weak<Camera>>& Camera::All()
{
    return enabledCameras;
}

Weak<Camera> Camera::FindDrawingLayer(int layer)
{
    // The first match in the order of enabling wins, whatever its depth. A mask of 0 never
    // matches.
    for (const Weak<Camera>& camera : enabledCameras)
        if (camera->cullingMask != 0 && (camera->cullingMask == MaskOfLayer(layer) || camera->cullingMask == AllLayers))
            return camera;
    return nullptr;
}

void Camera::OnEnabled()
{
    // The static's initialiser runs once, at the first camera enabled, so Graphics::Render is
    // added a single time however many cameras follow.
    [[maybe_unused]] static const bool isInFrame = (Engine::AddFrameStep(FramePhase::Draw, Graphics::Render), true);
    enabledCameras.emplace_back(this);
}

void Camera::OnDisabled()
{
    std::erase(enabledCameras, this);
}

Rect Camera::PixelRect() const
{
    const Vector2 surface = targetTexture ? targetTexture->Size() : Screen::Size();
    const auto toPixel = [&](Vector2 point) {
        return Vector2(RoundToInt(Clamp01(point.x) * surface.x), RoundToInt(Clamp01(point.y) * surface.y));
    };
    // Corners are rounded rather than the size, so viewports that share an edge meet without a
    // gap. On a surface 1280 wide, x from 0.25 to 1.5 covers pixels 320 to 1280.
    const Vector2 min = toPixel(viewport.Min());
    return Rect::FromMinMax(min, glm::max(min, toPixel(viewport.Max())));
}

float Camera::Aspect() const
{
    const Vector2 size = glm::max(PixelRect().Size(), 1.f);
    return size.x / size.y;
}

Matrix Camera::WorldToCameraMatrix() const
{
    // The translation applies to a point first, then the inverse rotation.
    return glm::translate(glm::mat4_cast(glm::inverse(Owner()->Rotation())), -Owner()->Position());
}

Matrix Camera::ProjectionMatrix() const
{
    const Vector2 half = HalfSize();
    return glm::orthoLH(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& point) const
{
    // With a half size of (10, 5), a point 5 units to the right of the axis lands at 5 / 20 + 0.5
    // = 0.75.
    const Vector3 seen = glm::inverse(Owner()->Rotation()) * (point - Owner()->Position());
    return {Vector2(seen) / (2.f * HalfSize()) + 0.5f, seen.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& point) const
{
    const Vector3 seen((Vector2(point) - 0.5f) * 2.f * HalfSize(), point.z);
    return Owner()->Position() + Owner()->Rotation() * seen;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& point) const
{
    const Rect pixels = PixelRect();
    // An empty viewport counts as one pixel here, which avoids a division by zero.
    return {(Vector2(point) - pixels.Min()) / glm::max(pixels.Size(), 1.f), point.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& point) const
{
    const Rect pixels = PixelRect();
    return {pixels.Min() + Vector2(point) * pixels.Size(), point.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& point) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(point));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& point) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(point));
}

Ray Camera::ScreenPointToRay(Vector2 point) const
{
    return {ScreenToWorldPoint({point, nearClipPlane}), Owner()->Rotation() * Vector3(0, 0, 1)};
}

} // namespace fizzmere

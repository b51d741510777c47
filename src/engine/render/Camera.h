#pragma once

#include "core/math/Color.h"
#include "core/math/Rect.h"
#include "core/object/Event.h"
#include "engine/input/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

#include <vector>

// The cameras that draw the scene, and the conversions between screen, viewport and world points.

namespace fizzmere {

class DrawList;
class RenderTexture;

enum class ClearMode
{
    SolidColor,
    Nothing
};

/// An orthographic view along its object's z axis; the object's scale is ignored.
///
/// Screen points are pixels from the bottom left of the screen, viewport points run from 0 to 1 across the camera's
/// part of it. The z of both is the distance in front of the camera.
class Camera : public Component
{
public:
    /// The enabled cameras on active objects, in the order in which they were enabled.
    static const std::vector<Weak<Camera>>& All();

    /// The first of them that draws the layer alone, as a view layer's camera does, or draws every layer; empty when
    /// there is none. A camera that draws the layer together with some others is passed over.
    static Weak<Camera> FindDrawingLayer(int layer);

    /// Cameras draw from the lowest depth to the highest.
    float depth = 0;
    LayerMask cullingMask = AllLayers;

    /// Half the height of the view, in world units.
    float orthographicSize = 5;

    /// An object is drawn, whole, when its origin lies between the two planes.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    /// The part of the screen or target to draw on, from 0 to 1. What lies outside of that range is cut off.
    Rect viewport{0, 0, 1, 1};
    ClearMode clearMode = ClearMode::SolidColor;
    Color backgroundColor{0, 0, 0, 1};

    /// Where to draw in place of the screen. Such cameras draw before all others.
    Ref<RenderTexture> targetTexture;

    /// Raised each frame after the camera has drawn the scene. Meshes added to the list are drawn on top of it.
    Event<DrawList&> AfterRender;

    /// The viewport in whole pixels.
    Rect PixelRect() const;

    /// Width over height.
    float Aspect() const;

    Matrix WorldToCameraMatrix() const;
    Matrix ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& point) const;
    Vector3 ViewportToWorldPoint(const Vector3& point) const;
    Vector3 ScreenToViewportPoint(const Vector3& point) const;
    Vector3 ViewportToScreenPoint(const Vector3& point) const;
    Vector3 WorldToScreenPoint(const Vector3& point) const;
    Vector3 ScreenToWorldPoint(const Vector3& point) const;

    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 point) const;

    static void Describe(TypeBuilder<Camera>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Vector2 HalfSize() const { return {orthographicSize * Aspect(), orthographicSize}; }
};

} // namespace fizzmere

#pragma once

#include "core/math/Color.h"
#include "core/math/Rect.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere {
class Camera;
class Mesh;
} // namespace fizzmere

namespace fizzmere::ui {

/// The sheet of colour, above all views, through which one screen fades into another.
class FrontFillSheet
{
public:
    explicit FrontFillSheet(const Weak<SceneObject>& parent);

    const Color& GetColor() const { return color; }

    /// How opaque the sheet is on screen: nothing while its camera is off, whatever colour it was last given.
    float ShownAlpha() const;

    /// A transparent sheet stays as it last was while there is nothing behind it to show.
    void SetColor(const Color& value, bool isAnyViewShown);

    void PlaceAbove(int layerNumber);
    void FitToScreen(const Rect& viewport, float aspect);

private:
    Weak<Camera> camera;
    Weak<SceneObject> quad;
    Ref<Mesh> mesh;
    Color color{0, 0, 0, 1};
};

} // namespace fizzmere::ui

#pragma once

#include "core/math/Vector.h"
#include "ui/widgets/modifiers/UIWidgetModifier.h"

namespace fizzmere {
class Camera;
}

namespace fizzmere::ui {

class UIElement;

/// Makes another camera draw exactly where its widget is.
class UICameraWidgetFollower : public UIWidgetModifier
{
public:
    Weak<Camera> targetCamera;

private:
    void Modify(MeshData& data) override;
};

/// Keeps the target at its own x and y.
class UIElementTransformFollower : public Component
{
public:
    Weak<SceneObject> target;

private:
    void LateUpdate() override;
};

/// Sizes another element to what its widget draws, such as a label's text, plus a margin.
class UISizeModifier : public UIWidgetModifier
{
public:
    Weak<UIElement> targetToScale;
    Vector2 sizeModifier;

private:
    void Modify(MeshData& data) override;
};

} // namespace fizzmere::ui

#pragma once

#include "core/math/Color.h"
#include "core/math/Vector.h"
#include "ui/widgets/modifiers/UIWidgetModifier.h"

namespace fizzmere {
class Camera;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::ui {

class UIAtlas;
class UIElement;
class UISprite;

/// Replaces the colours of the widget on its object by a gradient, from `Color1` at the top or the left.
class UIGradient : public UIWidgetModifier
{
public:
    enum class GradientDirection
    {
        Vertical,
        Horizontal,
    };

    const Color& Color1() const { return color1; }
    void SetColor1(const Color& value) { Change(color1, value); }
    const Color& Color2() const { return color2; }
    void SetColor2(const Color& value) { Change(color2, value); }
    GradientDirection Direction() const { return direction; }
    void SetDirection(GradientDirection value) { Change(direction, value); }

private:
    void Modify(MeshData& data) override;

    Color color1 = Color::White();
    Color color2 = Color::White();
    GradientDirection direction = GradientDirection::Vertical;
};

/// Spins a ring of stars around the edge of its element.
class DizzyStars : public Component
{
public:
    /// Creates the stars; each call adds a set.
    void Initialize();

    /// Radians a second.
    float speed = 1;
    std::string spriteName;
    Ref<UIAtlas> atlas;
    int numStars = 5;
    float spriteSize = 50;

private:
    void Update() override;

    std::vector<Weak<SceneObject>> stars;
};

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

/// When enabled, moves the skeleton on its object to a fraction of its animation.
class SpineSetTime : public Component
{
public:
    float startTime = 0;

private:
    void OnEnabled() override;
};

/// Only sees to it that its object can draw a mesh.
class PolygonMesh : public Component
{
private:
    void OnCreated() override;
};

void RegisterWidgetEffects(TypeModule& module);

} // namespace fizzmere::ui

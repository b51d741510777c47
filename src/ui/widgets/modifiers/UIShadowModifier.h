#pragma once

#include "core/math/Color.h"
#include "core/math/Vector.h"
#include "ui/widgets/modifiers/UIWidgetModifier.h"

namespace fizzmere::ui {

/// Puts an outline and a drop shadow, made of copies of the widget, under it.
class UIShadowModifier : public UIWidgetModifier
{
public:
    /// To the right and down.
    Vector2 Shadow() const { return shadow; }
    void SetShadow(Vector2 value) { Change(shadow, value); }

    /// The width of the outline.
    float Stroke() const { return stroke; }
    void SetStroke(float value) { Change(stroke, value); }

    const Color& StrokeColor() const { return strokeColor; }
    void SetStrokeColor(const Color& value) { Change(strokeColor, value); }

    const Color& ShadowColor() const { return shadowColor; }
    void SetShadowColor(const Color& value) { Change(shadowColor, value); }

    bool ShadowEnabled() const;
    bool StrokeEnabled() const;

    static void Describe(TypeBuilder<UIShadowModifier>& type);

private:
    void Modify(MeshData& data) override;

    Vector2 shadow{6, 6};
    float stroke = 6;
    Color strokeColor = Color::Black();
    Color shadowColor{0, 0, 0, 0.5f};
};

} // namespace fizzmere::ui

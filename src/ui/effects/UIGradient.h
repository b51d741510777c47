#pragma once

#include "core/math/Color.h"
#include "ui/widgets/modifiers/UIWidgetModifier.h"

namespace fizzmere::ui {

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
    void SetColor1(const Color& value) { ChangeColor(color1, value); }
    const Color& Color2() const { return color2; }
    void SetColor2(const Color& value) { ChangeColor(color2, value); }
    GradientDirection Direction() const { return direction; }
    void SetDirection(GradientDirection value)
    {
        if (value != direction)
            Change(direction, value);
    }

private:
    void Modify(MeshData& data) override;

    /// A colour that is all but the same asks for no rebuild.
    void ChangeColor(Color& setting, const Color& value);

    Color color1 = Color::White();
    Color color2 = Color::White();
    GradientDirection direction = GradientDirection::Vertical;
};

} // namespace fizzmere::ui

#pragma once

#include "core/math/Scalar.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::ui {

/// A sprite that is drawn only up to a fraction: from one side, or swept like a clock. It has no slices.
class UIFilledSprite : public UISprite
{
public:
    enum class FillDirection
    {
        Horizontal, ///< From the left.
        Vertical,   ///< From the bottom.
        Radial90,   ///< Around the bottom left corner, from the bottom edge.
        Radial180,  ///< Around the middle of the left edge, from straight down.
        Radial360,  ///< Around the centre, counter-clockwise from the top.
    };

    FillDirection Direction() const { return fillDirection; }
    void SetDirection(FillDirection value) { Change(fillDirection, value); }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { Change(fillAmount, Clamp01(value)); }

    /// Fills from the other end.
    bool Invert() const { return invert; }
    void SetInvert(bool value) { Change(invert, value); }

    static void Describe(TypeBuilder<UIFilledSprite>& type);

private:
    void OnFill(MeshData& data) override;

    FillDirection fillDirection = FillDirection::Radial360;
    float fillAmount = 1;
    bool invert = false;
};

} // namespace fizzmere::ui

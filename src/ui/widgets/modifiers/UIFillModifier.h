#pragma once

#include "ui/widgets/modifiers/UIWidgetModifier.h"

namespace fizzmere::ui {

/// Cuts a sprite or quad off, picture and all, as for a progress bar. It relies on the sprites' order of corners.
class UIFillModifier : public UIWidgetModifier
{
public:
    /// The fraction that shows, from the left.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { Change(fillAmount, value); }

    /// The fraction that shows, from the bottom.
    float FillAmountVertical() const { return fillAmountVertical; }
    void SetFillAmountVertical(float value) { Change(fillAmountVertical, value); }

    static void Describe(TypeBuilder<UIFillModifier>& type);

private:
    void Modify(MeshData& data) override;

    float fillAmount = 1;
    float fillAmountVertical = 1;
};

} // namespace fizzmere::ui

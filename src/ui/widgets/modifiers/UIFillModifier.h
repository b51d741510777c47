#pragma once

#include "ui/widgets/modifiers/UIWidgetModifier.h"

namespace fizzmere::ui {

/// Cuts a sprite or quad off, picture and all, as for a progress bar. It relies on the sprites' order of corners.
class UIFillModifier : public UIWidgetModifier
{
public:
    /// The fraction that shows, from the left. A bar that is set to what it shows, as one that follows a score
    /// does in most frames, is not rebuilt.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { ChangeAmount(fillAmount, value); }

    /// The fraction that shows, from the bottom.
    float FillAmountVertical() const { return fillAmountVertical; }
    void SetFillAmountVertical(float value) { ChangeAmount(fillAmountVertical, value); }

    static void Describe(TypeBuilder<UIFillModifier>& type);

private:
    void Modify(MeshData& data) override;
    void ChangeAmount(float& amount, float value)
    {
        if (amount != value)
            Change(amount, value);
    }

    float fillAmount = 1;
    float fillAmountVertical = 1;
};

} // namespace fizzmere::ui

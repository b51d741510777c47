#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::meta {

class BonusDropUI;

/// Tells how many wafers are collected, and how many the prize still needs. Closes with 0.
class BonusDropInfoView : public ui::UIView
{
public:
    void DismissClicked() { Close(0); }

    static void Describe(TypeBuilder<BonusDropInfoView>& type);

private:
    void ViewLoad(const ui::ViewParameters& showParameters) override;

    Weak<ui::UILabel> title;
    Weak<ui::UILabel> subtitle;
    Weak<BonusDropUI> bonusDropUi;
};

/// Explains the wafers. Closes with 0.
class BonusDropFirstTimeView : public ui::UIView
{
public:
    void CloseClicked() { Close(0); }

    static void Describe(TypeBuilder<BonusDropFirstTimeView>& type);
};

} // namespace fizzmere::meta

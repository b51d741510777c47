#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::popups {
class ButtonWithTitle;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::events {

/// Tells that the hunt is over. Its OK button closes it with 0, its close button with 1.
class TreasureHuntEndedView : public ui::UIView
{
public:
    void OkClicked() { Close(0); }
    void CloseClicked() { Close(1); }

    static void Describe(TypeBuilder<TreasureHuntEndedView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;

    Weak<popups::ButtonWithTitle> OKButton;
    Weak<ui::UILabel> Description;
};

} // namespace fizzmere::events

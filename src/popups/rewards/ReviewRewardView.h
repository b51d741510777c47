#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::popups {

/// The thanks for a review: its claim flies NUM_COINS coins from the view into the coin counter, pays them and closes
/// with 1. It takes no parameter.
class ReviewRewardView : public ui::UIView
{
public:
    static constexpr int NUM_COINS = 5;

    static void Describe(TypeBuilder<ReviewRewardView>& type);

private:
    void ViewWillAppear() override;
    void ClaimButtonClicked();
    Routine Claim();

    Weak<SceneObject> coinStartPivot;
    Weak<ui::UILabel> coinText;
    bool claiming = false;
};

} // namespace fizzmere::popups

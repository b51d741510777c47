#pragma once

#include "player_state/inventory/ItemAmount.h"
#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UIInstantiator;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::popups {

class ButtonWithTitle;
class RewardGrid;

/// The prize of a competition that has ended, with a claim button that the template places. Each showing enables the
/// button; its first tap disables it, pays what the view must pay, flies the prize into its displays and closes the
/// view with 0.
class PrizeClaimView : public ui::UIView
{
public:
    /// Empty until the placement has made the button.
    Weak<ButtonWithTitle> ClaimButtonEnabled() const;

    static void Describe(TypeBuilder<PrizeClaimView>& type);

protected:
    /// From ViewLoad: the description and the items of this showing.
    void ShowPrize(const std::string& description, const std::vector<player_state::ItemAmount>& items);

    /// Runs in the claim's first step, before the flight.
    virtual void Pay() {}

    std::vector<player_state::ItemAmount> items;

private:
    void ClaimClicked();
    Routine AnimateClaimSuccess();

    Weak<ui::UILabel> descriptionLabel;
    Weak<RewardGrid> rewardGrid;
    Weak<ui::UIInstantiator> claimButton;
};

} // namespace fizzmere::popups

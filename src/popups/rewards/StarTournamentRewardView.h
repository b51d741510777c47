#pragma once

#include "events/star_tournament/StarTournamentConfig.h"
#include "ui/views/UIView.h"

#include <functional>

namespace fizzmere::ui {
class UIInstantiator;
class UILabel;
class UIResourceQuad;
} // namespace fizzmere::ui

namespace fizzmere::popups {

class ButtonWithTitle;
class CurrencyOverlay;
class RewardGrid;

/// The prize of a star tournament that has ended. Parameter 0 is the StarTournamentConfig::Reward, which the claim
/// pays and flies into its displays before the view closes with 0. Parameter 1, if given, is a std::function<void()>
/// that runs in the very step that pays, so that the tournament ends with the payment and never pays twice.
class StarTournamentRewardView : public ui::UIView
{
public:
    using PaidAction = std::function<void()>;

    /// Gold for rank 1, silver for 2, bronze for any other.
    static std::string TrophyPath(int rank);

    Weak<ButtonWithTitle> ClaimButtonEnabled() const;

    static void Describe(TypeBuilder<StarTournamentRewardView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewDidDisappear() override;
    void SetIcon(int rank);
    void ClaimClicked();
    Routine AnimateClaimSuccess();

    Weak<ui::UILabel> descriptionLabel;
    Weak<ui::UIResourceQuad> trophyIcon;
    Weak<ui::UIInstantiator> claimButton;
    Weak<RewardGrid> rewardGrid;
    std::vector<player_state::ItemAmount> itemReward;
    PaidAction paid;
    Weak<CurrencyOverlay> currencyOverlay;
};

} // namespace fizzmere::popups

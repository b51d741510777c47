#pragma once

#include "events/star_tournament/StarTournamentConfig.h"
#include "popups/rewards/PrizeClaimView.h"

#include <functional>

namespace fizzmere::ui {
class UIResourceQuad;
}

namespace fizzmere::popups {

class CurrencyOverlay;

/// The prize of a star tournament that has ended. Parameter 0 is the StarTournamentConfig::Reward, which the claim
/// pays and flies into its displays before the view closes with 0. Parameter 1, if given, is a std::function<void()>
/// that runs in the very step that pays, so that the tournament ends with the payment and never pays twice.
class StarTournamentRewardView : public PrizeClaimView
{
public:
    using PaidAction = std::function<void()>;

    /// Gold for rank 1, silver for 2, bronze for any other.
    static std::string TrophyPath(int rank);

    static void Describe(TypeBuilder<StarTournamentRewardView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewDidDisappear() override;
    void Pay() override;

    Weak<ui::UIResourceQuad> trophyIcon;
    PaidAction paid;
    Weak<CurrencyOverlay> currencyOverlay;
};

} // namespace fizzmere::popups

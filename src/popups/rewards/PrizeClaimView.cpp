/*
 * Shows a prize and hands it out once. A subclass calls ShowPrize from its ViewLoad; the button's
 * tap then runs AnimateClaimSuccess, which uses the button's disabled state as its lock, pays,
 * waits for the grid's flight and closes the view.
 */
#include "popups/rewards/PrizeClaimView.h"

#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberCtrl.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/widgets/Buttons.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIInstantiator.h"

namespace fizzmere::popups {

Weak<ButtonWithTitle> PrizeClaimView::ClaimButtonEnabled() const
{
    return claimButton ? claimButton->GetInstance<ButtonWithTitle>() : nullptr;
}

void PrizeClaimView::ShowPrize(const std::string& description, const std::vector<player_state::ItemAmount>& prize)
{
    // The template's button does not know this view, so it is told whom to call before the first
    // tap.
    if (claimButton)
        AimPlacedButton(*claimButton, Owner(), "ClaimClicked");
    descriptionLabel->SetText(description);
    // A pooled view comes back with the button that its last claim disabled.
    if (const auto button = ClaimButtonEnabled())
        button->SetDisabled(false);
    items = prize;
    // Removes the items of an earlier showing, because Initialize only appends.
    rewardGrid->Reset();
    rewardGrid->Initialize(items, true);
}

void PrizeClaimView::ClaimClicked()
{
    FiberCtrl::Pool().Run(AnimateClaimSuccess());
}

Routine PrizeClaimView::AnimateClaimSuccess()
{
    // A second tap before the first claim's step finds the button disabled.
    const auto button = ClaimButtonEnabled();
    if (button && button->Disabled())
        co_return;
    if (button)
        button->SetDisabled(true);
    // Must come before the flight: after Reset the grid takes the rewards as already in the
    // inventory and subtracts them to get the starting amounts.
    Pay();
    co_yield rewardGrid->Animate(false, true);
    Close(0);
}

void PrizeClaimView::Describe(TypeBuilder<PrizeClaimView>& type)
{
    type.Name("PrizeClaimView")
        .Base<UIView>()
        .Field("descriptionLabel", &PrizeClaimView::descriptionLabel)
        .Field("rewardGrid", &PrizeClaimView::rewardGrid)
        .Field("claimButton", &PrizeClaimView::claimButton)
        .Method("ClaimClicked", &PrizeClaimView::ClaimClicked);
}

} // namespace fizzmere::popups

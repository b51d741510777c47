/*
 * Pays a fixed number of coins for a review. The button sets a flag that blocks further taps and
 * starts Claim, which borrows the currency overlay, flies the coins, adds them to the inventory
 * and closes the view.
 */
#include "popups/rewards/ReviewRewardView.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberCtrl.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/widgets/CoinsAnimator.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"

namespace fizzmere::popups {

void ReviewRewardView::ViewWillAppear()
{
    // Each showing can be claimed anew.
    claiming = false;
    coinText->SetText(Format(L::Get("{0} Coins"), NUM_COINS));
}

void ReviewRewardView::ClaimButtonClicked()
{
    // A second tap must not pay again.
    if (std::exchange(claiming, true))
        return;
    FiberCtrl::Pool().Run(Claim());
}

Routine ReviewRewardView::Claim()
{
    const auto overlay = ObtainOverlay<CurrencyOverlay>();
    ui::UICamera::DisableInput();
    // Runs at the normal end and also when the routine is stopped early, so input and the overlay
    // are given back either way.
    co_yield Fiber::OnExit{[this, overlay] {
        ui::UICamera::EnableInput();
        if (overlay)
            ReleaseOverlay<CurrencyOverlay>();
    }};

    // Without a pivot the coins start at the view's own position.
    const Vector3 from = coinStartPivot ? coinStartPivot->Position() : Owner()->Position();
    if (overlay)
        overlay->coinAnimator->GiveCoins(from, NUM_COINS, 1.f);
    // The payment does not depend on the overlay: without one the coins are added with no flight,
    // and the view closes at once.
    player_state::InventoryManager::Instance()->AddCoins(NUM_COINS, "review");
    if (overlay)
        co_yield overlay->coinAnimator->WaitForAnimationToComplete();
    Close(1);
}

void ReviewRewardView::Describe(TypeBuilder<ReviewRewardView>& type)
{
    type.Name("ReviewRewardView")
        .Base<UIView>()
        .Field("coinStartPivot", &ReviewRewardView::coinStartPivot)
        .Field("coinText", &ReviewRewardView::coinText)
        .Method("ClaimButtonClicked", &ReviewRewardView::ClaimButtonClicked);
}

} // namespace fizzmere::popups

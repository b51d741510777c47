/*
 * Shows a gift that is already paid and flies it into the displays on a claim. ViewLoad fills the
 * grid, ClaimButton starts the flight in a fiber, and that fiber closes the view.
 */
#include "popups/rewards/XperiaGiftView.h"

#include "core/types/TypeBuilder.h"
#include "popups/rewards/RewardGrid.h"
#include "ui/input/UIButton.h"
#include "ui/input/UICamera.h"
#include "ui/widgets/UIInstantiator.h"

namespace fizzmere::popups {

void XperiaGiftView::ViewLoad(const ui::ViewParameters&)
{
    claimed = false;
    const Any parameter = Parameter(0);
    const auto* gift = parameter.TryGet<std::vector<player_state::ItemAmount>>();
    const auto grid = rewardGrid ? rewardGrid->GetInstance<RewardGrid>() : nullptr;
    if (!gift || !grid)
        return;
    grid->Reset();
    grid->Initialize(*gift, true);
}

void XperiaGiftView::OnDestroyed()
{
    // The fiber is null until the first claim.
    Fiber::TerminateIfAble(claimFiber);
}

void XperiaGiftView::ClaimButton(const ui::UIEvent& event)
{
    // Later clicks must not replace the running fiber or start a second flight.
    if (claimed)
        return;
    claimFiber = New<Fiber>();
    if (event.sender)
        event.sender->SetActive(false);
    claimFiber->Start(ClaimRewards());
    claimed = true;
}

Routine XperiaGiftView::ClaimRewards()
{
    ui::UICamera::DisableInput();
    // Input comes back however the fiber ends, including when OnDestroyed terminates it.
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};
    // Without a grid there is nothing to fly, and the view closes with 1 at once.
    if (const auto grid = rewardGrid ? rewardGrid->GetInstance<RewardGrid>() : nullptr)
        co_yield grid->Animate(false, true);
    Close(1);
}

void XperiaGiftView::Describe(TypeBuilder<XperiaGiftView>& type)
{
    type.Name("XperiaGiftView")
        .Base<UIView>()
        .Field("rewardGrid", &XperiaGiftView::rewardGrid)
        .Method("ClaimButton", &XperiaGiftView::ClaimButton);
}

} // namespace fizzmere::popups

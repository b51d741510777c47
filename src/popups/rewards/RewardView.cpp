/*
 * Runs two popups that fly rewards into the displays through a RewardGrid, and opens the first of
 * them on request. RewardView starts with the rewards already owned, so it sets the coin or life
 * display back, holds it still and releases it after the flight. GiveRewardsView runs before the
 * inventory changes and tells its grid so.
 */
#include "popups/rewards/RewardView.h"

#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberHelper.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/LivesOverlay.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::popups {

using namespace player_state;
using namespace ui;

namespace {

bool IsLives(const InventoryItem& item)
{
    return item == InventoryItem::Life || item == InventoryItem::TournamentLife;
}

// Merging comes first so that duplicates count together: coin rewards of 50 and 100 give one total
// of 150. If both coins and lives are present, the first in the merged list wins; with neither,
// the result is a default ItemAmount.
ItemAmount FirstWithCounter(const std::vector<ItemAmount>& rewards)
{
    for (const ItemAmount& total : ItemAmount::GetMergedItems(rewards))
        if (total.itemId == InventoryItem::Coin.value || IsLives(total.itemId))
            return total;
    return {};
}

} // namespace

void RewardView::ViewLoad(const ViewParameters&)
{
    const auto input = Parameter(0).Get<Input>();
    counted = FirstWithCounter(input.rewards);
    title->SetText(input.title);
    // Initialize adds to what the grid holds, so the rewards of an earlier showing must go first.
    rewardGrid->Reset();
    rewardGrid->Initialize(input.rewards, true);
}

void RewardView::ViewWillAppear()
{
    // The inventory already includes the rewards: with 500 coins owned, 150 of them new, the
    // display starts at 350.
    const int before = InventoryManager::Instance()->GetAmount(counted.itemId) - counted.amount;
    if (counted.itemId == InventoryItem::Coin.value)
    {
        if (const auto overlay = ObtainOverlay<CurrencyOverlay>())
            overlay->ForceChangeDisplayedCoinAmount(before);
    }
    else if (IsLives(counted.itemId))
    {
        if (const auto overlay = ObtainOverlay<LivesOverlay>())
            overlay->ForceChangeDisplayedLifeAmount(before);
    }
    PauseRefreshingUI(true);
}

void RewardView::ViewUnload()
{
    // The view can unload before Animate reaches its own release, so the display is released here
    // too.
    animFiber->Terminate();
    PauseRefreshingUI(false);
}

void RewardView::PauseRefreshingUI(bool pause) const
{
    if (counted.itemId == InventoryItem::Coin.value)
        CoinsButton::PauseRefreshingCoins(pause);
    else if (IsLives(counted.itemId))
        LifeBar::PauseRefreshingLives(pause);
}

Routine RewardView::Animate()
{
    // The flights are not detached from this view, so it may close only after they end.
    co_yield rewardGrid->Animate(false, true);
    PauseRefreshingUI(false);
    Close(0);
}

void RewardView::Describe(TypeBuilder<RewardView>& type)
{
    type.Name("RewardView")
        .Base<UIView>()
        .Field("title", &RewardView::title)
        .Field("rewardGrid", &RewardView::rewardGrid);
}

void GiveRewardsView::ViewLoad(const ViewParameters&)
{
    rewardGrid->Reset();
}

void GiveRewardsView::Initialize(const std::string& titleText)
{
    title->SetText(titleText);
}

Routine GiveRewardsView::GiveRewardsAndClose(std::vector<ItemAmount> itemAmounts)
{
    co_yield FiberHelper::Wait(0.65f);
    // The popup may be gone after the wait.
    if (!rewardGrid)
        co_return;
    rewardGrid->Initialize(itemAmounts, true);
    rewardGrid->ExpectRewardsAfterDelivery();
    co_yield rewardGrid->Animate(false, true);
    Close(0);
}

void GiveRewardsView::Describe(TypeBuilder<GiveRewardsView>& type)
{
    type.Name("GiveRewardsView")
        .Base<UIView>()
        .Field("title", &GiveRewardsView::title)
        .Field("rewardGrid", &GiveRewardsView::rewardGrid);
}

Ref<UIViewState> GiveItemsFlow::ShowGiveItemsView(std::vector<ItemAmount> itemAmounts, std::string title)
{
    return UIViewManager::Instance()->ShowView<RewardView>(
        {Any(RewardView::Input{std::move(title), std::move(itemAmounts)})});
}

} // namespace fizzmere::popups

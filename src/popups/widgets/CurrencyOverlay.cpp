/*
 * Keeps the coin label in step with the inventory through a dirty flag: change events only mark
 * the counter, and Update reads the amount and writes the text. The newest counter is held in a
 * file-wide weak pointer, which lets the static pause call work without a reference to it.
 */
#include "popups/widgets/CurrencyOverlay.h"

#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "player_state/inventory/IInventoryService.h"
#include "purchases/shop/ShopViewController.h"
#include "ui/text/UILabel.h"

namespace fizzmere::popups {

using namespace player_state;

namespace {
Weak<CoinsButton> currentCounter;
}

void CurrencyOverlay::OpenShopOnTap(const Weak<CurrencyOverlay>& overlay, bool focused)
{
    // Losing the focus clears the action, whoever had set it.
    if (overlay)
        overlay->OnCoinButtonClicked = focused ? std::function<void()>(purchases::ShopViewController::Open) : nullptr;
}

void CoinsButton::PauseRefreshingCoins(bool pause)
{
    if (!currentCounter)
        return;
    currentCounter->pauseRefreshingCoins = pause;
    // Resuming marks the counter dirty, so that text forced during the pause gives way to the real
    // amount.
    currentCounter->isDirty |= !pause;
}

void CoinsButton::ForceChangeDisplayedCoinAmount(int amount)
{
    coins->SetText(std::to_string(amount));
}

void CoinsButton::OnCreated()
{
    currentCounter = this;
    inventory = foundation::ManagerRepository::Get<IInventoryService>();
    ForceChangeDisplayedCoinAmount(inventory->GetAmount(InventoryItem::Coin));
}

void CoinsButton::OnEnabled()
{
    // Changes made while the counter was disabled raised no event here, so enabling it always asks
    // for a refresh.
    RefreshCoins(nullptr);
    inventory->InventoryChanged.Subscribe(this, [this](const ItemChangeInfo& change) { RefreshCoins(&change); });
}

void CoinsButton::RefreshCoins(const ItemChangeInfo* change)
{
    if (!change || change->item == InventoryItem::Coin.value)
        isDirty = true;
}

void CoinsButton::OnDisabled()
{
    if (inventory)
        inventory->InventoryChanged.UnsubscribeAll(this);
}

void CoinsButton::Update()
{
    // The pause is tested first, so the flag survives it. If coins go from 100 to 150 during a
    // pause, the label turns to 150 on the first Update after it.
    if (!pauseRefreshingCoins && std::exchange(isDirty, false))
        ForceChangeDisplayedCoinAmount(inventory->GetAmount(InventoryItem::Coin));
}

void CoinsButton::Describe(TypeBuilder<CoinsButton>& type)
{
    type.Name("CoinsButton").Base<Component>().Field("coins", &CoinsButton::coins);
}

void CurrencyOverlay::CoinButtonClicked()
{
    // A copy, since the action may clear itself.
    if (const auto action = OnCoinButtonClicked)
        action();
}

void CurrencyOverlay::Describe(TypeBuilder<CurrencyOverlay>& type)
{
    type.Name("CurrencyOverlay")
        .Base<ui::UIView>()
        .Field("coinAnimator", &CurrencyOverlay::coinAnimator)
        .Field("coinButton", &CurrencyOverlay::coinButton)
        .Field("scaleCurve", &CurrencyOverlay::scaleCurve)
        .Method("CoinButtonClicked", &CurrencyOverlay::CoinButtonClicked);
}

} // namespace fizzmere::popups

#pragma once

#include "popups/widgets/CoinsAnimator.h"
#include "ui/views/UIView.h"

namespace fizzmere::player_state {
class IInventoryService;
struct ItemChangeInfo;
} // namespace fizzmere::player_state

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::popups {

/// The coin counter. It follows the inventory a frame late, so that it can still be paused after a change.
class CoinsButton : public Component
{
public:
    /// Acts on the latest counter, if there is one. A paused counter keeps whatever is written to it.
    static void PauseRefreshingCoins(bool pause);

    void ForceChangeDisplayedCoinAmount(int amount);

    /// Shows the inventory's coins on the next frame; without a change, or when the change is of coins.
    void RefreshCoins(const player_state::ItemChangeInfo* change);

    static void Describe(TypeBuilder<CoinsButton>& type);

    Weak<ui::UILabel> coins;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;

    Weak<player_state::IInventoryService> inventory;
    bool pauseRefreshingCoins = false;
    bool isDirty = false;
};

/// The shared overlay with the coin counter: `ObtainOverlay<CurrencyOverlay>()`.
class CurrencyOverlay : public ui::UIView
{
public:
    void UseCoins(Vector3 to, int visibleCoins, float duration) { coinAnimator->UseCoins(to, visibleCoins, duration); }
    void ForceChangeDisplayedCoinAmount(int amount) { coinButton->ForceChangeDisplayedCoinAmount(amount); }

    static void Describe(TypeBuilder<CurrencyOverlay>& type);

    Weak<CoinsAnimator> coinAnimator;
    Weak<CoinsButton> coinButton;

    /// Set, and cleared again, by the view that wants to answer a tap on the counter.
    std::function<void()> OnCoinButtonClicked;

    /// For a view that sells for coins, from its focus changes: while it has the focus, a tap on the counter opens
    /// the coin shop. Does nothing without an overlay.
    static void OpenShopOnTap(const Weak<CurrencyOverlay>& overlay, bool focused);

private:
    void ViewWillDisappear() override { animFiber->Terminate(); }
    void CoinButtonClicked();

    AnimationCurve scaleCurve;
    Ref<Fiber> animFiber = New<Fiber>();
};

} // namespace fizzmere::popups

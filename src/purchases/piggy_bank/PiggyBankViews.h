/*
 * Declares the three piggy bank views, the extension interfaces through which the game gives them
 * their look, and the controllers that run them. A controller is a fiber runnable: its Run shows
 * the view, passes it the manager and waits until the view closes. The views report clicks on the
 * open, tutorial and buy buttons as events and purchase nothing themselves. The controller does
 * that, then calls back into the view to animate the result or to enable the button again.
 * Managers and views are held weakly, so they have to be locked or checked before use.
 */
#pragma once

#include "foundation/fibers/Fiber.h"
#include "player_state/inventory/ItemAmount.h"
#include "purchases/piggy_bank/PiggyBankManager.h"
#include "ui/views/UIView.h"

// The piggy bank's views: the bank, its offer and its tutorial.

namespace fizzmere::ui {
class UIButton;
class UILabel;
class UIViewManager;
} // namespace fizzmere::ui

namespace fizzmere::purchases::piggy_bank {

using PiggyBankState = PiggyBankManager::PiggyBankState;

/// The game's look of the main view: labels, the piggy's animations and the coins flying out.
class IPiggyBankViewExtension : public virtual Object
{
public:
    // PiggyBankView::Initialize calls this before its ShowState, so an implementation can keep the
    // manager for drawing the state.
    virtual void Initialize(Ref<PiggyBankManager> manager) = 0;
    virtual void ShowState(PiggyBankState state) = 0;
    /// Closes the view when it ends. The coins were granted before.
    virtual Routine AnimateEmptying(int coins, bool paid) = 0;
};

// Optional: the offer view checks for an extension before it calls one, and without it a purchase
// simply has no item animation.
class IPiggyBankOfferViewExtension : public virtual Object
{
public:
    virtual void Initialize(Ref<PiggyBankManager> manager) = 0;
    virtual Routine AnimateItemsToInventory(std::vector<player_state::ItemAmount> items) = 0;
};

class IPiggyBankTutorialViewExtension : public virtual Object
{
public:
    virtual void Initialize(Ref<PiggyBankManager> manager) = 0;
};

/// The bank with its open button in three looks: locked, paid and free.
class PiggyBankView : public ui::ExtensibleView<IPiggyBankViewExtension>
{
public:
    // The button is already disabled and unsubscribed when listeners run, so one enabling raises
    // this at most once.
    Event<> OpenButtonClicked;
    Event<> TutorialButtonClicked;

    // The manager must not be null. Writes the amount and the capacity increase, then shows the
    // manager's current state.
    void Initialize(Ref<PiggyBankManager> manager);
    void ShowState(PiggyBankState state);
    void PurchaseCancelled();
    // This and the free variant take the count from the caller, since the bank may have been
    // emptied by the time they run.
    Routine ShowPiggyBankBought(int coins);
    Routine ShowPiggyBankFreeOpened(int coins);

    static void Describe(TypeBuilder<PiggyBankView>& type);

private:
    void ViewWillDisappear() override;
    void SetOpenButtonEnabled(bool enabled);
    void SetOpenButtonText(const std::string& text);
    void OnOpenClicked(ui::UIButton&);
    void OnCloseClicked(ui::UIButton&);
    void OnTutorialClicked(ui::UIButton&);

    Weak<ui::UIButton> tutorialButton;
    Weak<ui::UIButton> closeButton;
    Weak<ui::UIButton> openButton;
    Weak<SceneObject> openButtonOpenNotAvailableSprite;
    Weak<SceneObject> openButtonDisabledSprite;
    Weak<ui::UILabel> openButtonDisabledLabel;
    Weak<ui::UILabel> amountLabel;
    Weak<SceneObject> capacityIncreaseBadge;
    Weak<ui::UILabel> capacityIncreaseLabel;

    // Set by Initialize. ShowState copes with an expired manager by showing a dash for the price
    // and no capacity badge.
    Weak<PiggyBankManager> manager;
};

/// Sells the configured items after a free opening.
class PiggyBankOfferView : public ui::ExtensibleView<IPiggyBankOfferViewExtension>
{
public:
    Event<> BuyOfferClicked;

    void Initialize(Ref<PiggyBankManager> manager);
    void PurchaseCancelled();
    Routine AnimateItemsToInventory(std::vector<player_state::ItemAmount> items);

    static void Describe(TypeBuilder<PiggyBankOfferView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillDisappear() override;
    void SetBuyButtonEnabled(bool enabled);
    void OnBuyClicked(ui::UIButton&);
    void OnCloseClicked(ui::UIButton&);

    Weak<ui::UIButton> closeButton;
    Weak<ui::UIButton> buyButton;
    // Takes the place of buyButton after a click, until PurchaseCancelled swaps them back.
    Weak<SceneObject> buyButtonDisabled;
};

class PiggyBankTutorialView : public ui::ExtensibleView<IPiggyBankTutorialViewExtension>
{
public:
    void Initialize(Ref<PiggyBankManager> manager);

    static void Describe(TypeBuilder<PiggyBankTutorialView>& type);

private:
    void OnClose(ui::UIButton&);

    Weak<ui::UIButton> closeButton;
    Weak<ui::UIButton> okButton;
};

/// Shows the main view and runs its free opening, its paid opening and its tutorial until the view closes.
class PiggyBankViewController final : public IFiberRunnable
{
public:
    PiggyBankViewController(Weak<PiggyBankManager> manager, Weak<ui::UIViewManager> viewManager,
                            Ref<PiggyBankPurchaserFactory> purchaserFactory);

    Routine Run() override;
    void OnExit() override;

private:
    void OpenButtonClickedHandler();
    void TutorialClickedHandler();
    Routine FreeOpen();
    Routine BuyOpen();
    Routine ShowTutorial();

    Weak<PiggyBankManager> manager;
    Weak<ui::UIViewManager> viewManager;
    Ref<PiggyBankPurchaserFactory> purchaserFactory;
    // Weak, because the view can be gone while a purchase still has a callback to make.
    Weak<PiggyBankView> view;
    /// The coins in the bank when the paid purchase started.
    int coinsToAnimate = 0;
    // Carries the free opening, the paid purchase and the tutorial.
    Ref<Fiber> iapFiber = New<Fiber>();
    // Separate from iapFiber, because the paid emptying is started from a callback of the purchase
    // that iapFiber runs.
    Ref<Fiber> animateContentFiber = New<Fiber>();
};

// Shows the offer, buys its product when the view asks for it and then has the view animate the
// items. One fiber serves both steps.
class PiggyBankOfferViewController final : public IFiberRunnable
{
public:
    PiggyBankOfferViewController(Weak<PiggyBankManager> manager, Weak<ui::UIViewManager> viewManager,
                                 Ref<PiggyBankPurchaserFactory> purchaserFactory);

    Routine Run() override;
    void OnExit() override;

private:
    void BuyOfferClickedHandler();
    Routine Buy();

    Weak<PiggyBankManager> manager;
    Weak<ui::UIViewManager> viewManager;
    Ref<PiggyBankPurchaserFactory> purchaserFactory;
    Weak<PiggyBankOfferView> view;
    Ref<Fiber> fiber = New<Fiber>();
};

class PiggyBankTutorialViewController final : public IFiberRunnable
{
public:
    PiggyBankTutorialViewController(Weak<PiggyBankManager> manager, Weak<ui::UIViewManager> viewManager)
        : manager(std::move(manager)), viewManager(std::move(viewManager))
    {}

    Routine Run() override;
    // There is nothing to undo: this controller subscribes to no event and owns no fiber.
    void OnExit() override {}

private:
    Weak<PiggyBankManager> manager;
    Weak<ui::UIViewManager> viewManager;
};

void RegisterPiggyBankViewTypes(TypeModule& module);

} // namespace fizzmere::purchases::piggy_bank

/*
 * Runs the piggy bank's screens, from showing a view to the purchase and the animation after it. A
 * controller's Run locks its weak references, shows its view, initializes it with the manager and
 * waits for it to close. The views' button handlers only change or close the view or raise events;
 * the controllers answer the events by starting routines on fibers, and report a cancelled
 * purchase back through PurchaseCancelled. The game's own look goes through each view's optional
 * extension. OnExit of the bank's and the offer's controller takes the event subscriptions back
 * and stops the fibers.
 */
#include "purchases/piggy_bank/PiggyBankViews.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "purchases/piggy_bank/PiggyBankPurchaser.h"
#include "purchases/store/InAppProduct.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/views/UIViewState.h"
#include "ui/views/ViewParts.h"

namespace fizzmere::purchases::piggy_bank {

namespace {

using ui::SetActive;

// Adds an overload for buttons to the ui::SetActive functions named above: a button is switched
// through the object that owns it. An unset or expired reference is skipped.
void SetActive(const Weak<ui::UIButton>& button, bool active)
{
    if (button)
        button->Owner()->SetActive(active);
}

void SetButtonText(const Weak<ui::UIButton>& button, const std::string& text)
{
    if (!button)
        return;
    // Inactive children are searched too, because ShowState hides the open button before its text
    // is set. Without Inactive::Include the label of a hidden button would be missed.
    if (const Weak<ui::UILabel> label = button->Owner()->GetComponentInChildren<ui::UILabel>(Inactive::Include))
        label->SetText(text);
}

} // namespace

// Needs a live manager, which it uses unchecked. Storing the manager and initializing the
// extension come before ShowState at the end, because ShowState reads the price from the one and
// passes the state on to the other.
void PiggyBankView::Initialize(Ref<PiggyBankManager> bank)
{
    manager = bank;
    if (const Weak<IPiggyBankViewExtension> extension = Extension())
        extension->Initialize(bank);
    // With 30 coins in a bank for 50 this reads "30 / 50". It is written only here, so a later
    // ShowState alone does not refresh it.
    if (amountLabel)
        amountLabel->SetText(Format("{0} / {1}", bank->CollectedCoins(), bank->Capacity()));
    if (capacityIncreaseLabel)
        capacityIncreaseLabel->SetText(Format("+{0}", bank->AvailableCapacityIncrease()));
    if (openButton)
    {
        // Unsubscribing first keeps a single subscription when Initialize runs again on the same
        // view; otherwise one click would reach the handler twice.
        openButton->Clicked.Unsubscribe(this, &PiggyBankView::OnOpenClicked);
        openButton->Clicked.Subscribe(this, &PiggyBankView::OnOpenClicked);
    }
    if (closeButton)
    {
        closeButton->Clicked.Unsubscribe(this, &PiggyBankView::OnCloseClicked);
        closeButton->Clicked.Subscribe(this, &PiggyBankView::OnCloseClicked);
    }
    if (tutorialButton)
    {
        tutorialButton->Clicked.Unsubscribe(this, &PiggyBankView::OnTutorialClicked);
        tutorialButton->Clicked.Subscribe(this, &PiggyBankView::OnTutorialClicked);
    }
    ShowState(bank->GetCurrentState());
}

// Starts with everything hidden, so each case names only what it shows and nothing is left over
// from the state before.
void PiggyBankView::ShowState(PiggyBankState state)
{
    SetActive(openButton, false);
    SetActive(openButtonDisabledSprite, false);
    SetActive(openButtonOpenNotAvailableSprite, false);
    SetActive(capacityIncreaseBadge, false);
    SetActive(closeButton, false);
    SetActive(tutorialButton, false);

    const Ref<PiggyBankManager> bank = manager.Lock();
    switch (state)
    {
    case PiggyBankState::Locked:
        SetActive(openButtonOpenNotAvailableSprite, true);
        SetActive(closeButton, true);
        SetActive(tutorialButton, true);
        break;
    case PiggyBankState::PaidOpening:
        // Once the manager has expired, a dash stands in for the price.
        SetOpenButtonText(Format(L::Get("Open now {0}"), bank ? bank->GetFormattedOpenPrice() : "-"));
        SetOpenButtonEnabled(true);
        SetActive(closeButton, true);
        // The badge is for a bank that can still grow: with a capacity of 50 and a maximum of 100
        // it shows, at 100 of 100 it does not. An expired manager hides it as well.
        SetActive(capacityIncreaseBadge, bank && bank->Capacity() < bank->MaxCapacity());
        SetActive(tutorialButton, true);
        break;
    // The close and tutorial buttons stay hidden here, so opening the bank is the one action that
    // the view's own buttons offer.
    case PiggyBankState::FreeOpening:
        SetOpenButtonText(L::Get("Open for Free"));
        SetOpenButtonEnabled(true);
        break;
    // These two bring nothing back, but the extension below is still told the state.
    case PiggyBankState::Inactive:
    case PiggyBankState::Tutorial: break;
    }
    if (const Weak<IPiggyBankViewExtension> extension = Extension())
        extension->ShowState(state);
}

// Writes the text to the button and to its disabled twin, so the wording stays the same when
// SetOpenButtonEnabled swaps them.
void PiggyBankView::SetOpenButtonText(const std::string& text)
{
    SetButtonText(openButton, text);
    if (openButtonDisabledLabel)
        openButtonDisabledLabel->SetText(text);
}

// Switches the button and the disabled sprite in opposite directions, so that one takes the place
// of the other. The locked look uses neither of them.
void PiggyBankView::SetOpenButtonEnabled(bool enabled)
{
    SetActive(openButton, enabled);
    SetActive(openButtonDisabledSprite, !enabled);
}

// The button is disabled and unsubscribed before the event goes out, so a second click cannot ask
// for another opening while the first is under way. PurchaseCancelled undoes both steps.
void PiggyBankView::OnOpenClicked(ui::UIButton&)
{
    SetOpenButtonEnabled(false);
    if (openButton)
        openButton->Clicked.Unsubscribe(this, &PiggyBankView::OnOpenClicked);
    OpenButtonClicked.Raise();
}

void PiggyBankView::PurchaseCancelled()
{
    SetOpenButtonEnabled(true);
    if (openButton)
    {
        openButton->Clicked.Unsubscribe(this, &PiggyBankView::OnOpenClicked);
        openButton->Clicked.Subscribe(this, &PiggyBankView::OnOpenClicked);
    }
}

void PiggyBankView::OnCloseClicked(ui::UIButton&)
{
    Close(0);
}

void PiggyBankView::OnTutorialClicked(ui::UIButton&)
{
    TutorialButtonClicked.Raise();
}

// Both kinds of opening end in the extension's AnimateEmptying and differ only in the paid flag.
// Without an extension the routine finishes at once.
Routine PiggyBankView::ShowPiggyBankBought(int coins)
{
    if (const Weak<IPiggyBankViewExtension> extension = Extension())
        co_yield extension->AnimateEmptying(coins, true);
}

Routine PiggyBankView::ShowPiggyBankFreeOpened(int coins)
{
    if (const Weak<IPiggyBankViewExtension> extension = Extension())
        co_yield extension->AnimateEmptying(coins, false);
}

void PiggyBankView::ViewWillDisappear()
{
    if (openButton)
        openButton->Clicked.Unsubscribe(this, &PiggyBankView::OnOpenClicked);
    if (tutorialButton)
        tutorialButton->Clicked.Unsubscribe(this, &PiggyBankView::OnTutorialClicked);
}

// The manager is not described, as Initialize sets it at run time. The field names are plain
// strings, so renaming a member leaves them unchanged.
void PiggyBankView::Describe(TypeBuilder<PiggyBankView>& type)
{
    type.Name("PiggyBankView")
        .Base<ui::UIView>()
        .Field("tutorialButton", &PiggyBankView::tutorialButton)
        .Field("closeButton", &PiggyBankView::closeButton)
        .Field("openButton", &PiggyBankView::openButton)
        .Field("openButtonOpenNotAvailableSprite", &PiggyBankView::openButtonOpenNotAvailableSprite)
        .Field("openButtonDisabledSprite", &PiggyBankView::openButtonDisabledSprite)
        .Field("openButtonDisabledLabel", &PiggyBankView::openButtonDisabledLabel)
        .Field("amountLabel", &PiggyBankView::amountLabel)
        .Field("capacityIncreaseBadge", &PiggyBankView::capacityIncreaseBadge)
        .Field("capacityIncreaseLabel", &PiggyBankView::capacityIncreaseLabel);
}

// Sets up what needs no bank data. The price text follows in Initialize, which has the manager.
void PiggyBankOfferView::ViewLoad(const ui::ViewParameters&)
{
    if (closeButton)
    {
        closeButton->Clicked.Unsubscribe(this, &PiggyBankOfferView::OnCloseClicked);
        closeButton->Clicked.Subscribe(this, &PiggyBankOfferView::OnCloseClicked);
    }
    SetBuyButtonEnabled(true);
}

void PiggyBankOfferView::Initialize(Ref<PiggyBankManager> bank)
{
    if (const Weak<IPiggyBankOfferViewExtension> extension = Extension())
        extension->Initialize(bank);
    // The disabled twin gets the same text, so the price stays in place when SetBuyButtonEnabled
    // swaps the two.
    const std::string text = Format(L::Get("Buy {0}"), bank->GetFormattedOfferPrice());
    SetButtonText(buyButton, text);
    if (buyButtonDisabled)
        if (const Weak<ui::UILabel> label = buyButtonDisabled->GetComponentInChildren<ui::UILabel>(Inactive::Include))
            label->SetText(text);
}

// The handler is removed first in both directions. Enabling twice in a row, as ViewLoad and
// PurchaseCancelled could do, still leaves one subscription, and disabling leaves none.
void PiggyBankOfferView::SetBuyButtonEnabled(bool enabled)
{
    SetActive(buyButton, enabled);
    SetActive(buyButtonDisabled, !enabled);
    if (!buyButton)
        return;
    buyButton->Clicked.Unsubscribe(this, &PiggyBankOfferView::OnBuyClicked);
    if (enabled)
        buyButton->Clicked.Subscribe(this, &PiggyBankOfferView::OnBuyClicked);
}

// Disabling before raising limits each enabling of the button to one purchase request.
void PiggyBankOfferView::OnBuyClicked(ui::UIButton&)
{
    SetBuyButtonEnabled(false);
    BuyOfferClicked.Raise();
}

void PiggyBankOfferView::PurchaseCancelled()
{
    SetBuyButtonEnabled(true);
}

void PiggyBankOfferView::OnCloseClicked(ui::UIButton&)
{
    Close(0);
}

Routine PiggyBankOfferView::AnimateItemsToInventory(std::vector<player_state::ItemAmount> items)
{
    if (const Weak<IPiggyBankOfferViewExtension> extension = Extension())
        co_yield extension->AnimateItemsToInventory(std::move(items));
}

void PiggyBankOfferView::ViewWillDisappear()
{
    if (buyButton)
        buyButton->Clicked.Unsubscribe(this, &PiggyBankOfferView::OnBuyClicked);
}

void PiggyBankOfferView::Describe(TypeBuilder<PiggyBankOfferView>& type)
{
    type.Name("PiggyBankOfferView")
        .Base<ui::UIView>()
        .Field("closeButton", &PiggyBankOfferView::closeButton)
        .Field("buyButton", &PiggyBankOfferView::buyButton)
        .Field("buyButtonDisabled", &PiggyBankOfferView::buyButtonDisabled);
}

void PiggyBankTutorialView::Initialize(Ref<PiggyBankManager> bank)
{
    // The list holds copies of the weak references, which still reach the same buttons. Either
    // button may be unset.
    for (const Weak<ui::UIButton>& button : {closeButton, okButton})
        if (button)
        {
            button->Clicked.Unsubscribe(this, &PiggyBankTutorialView::OnClose);
            button->Clicked.Subscribe(this, &PiggyBankTutorialView::OnClose);
        }
    if (const Weak<IPiggyBankTutorialViewExtension> extension = Extension())
        extension->Initialize(bank);
}

void PiggyBankTutorialView::OnClose(ui::UIButton&)
{
    Close(0);
}

void PiggyBankTutorialView::Describe(TypeBuilder<PiggyBankTutorialView>& type)
{
    type.Name("PiggyBankTutorialView")
        .Base<ui::UIView>()
        .Field("closeButton", &PiggyBankTutorialView::closeButton)
        .Field("okButton", &PiggyBankTutorialView::okButton);
}

PiggyBankViewController::PiggyBankViewController(Weak<PiggyBankManager> manager, Weak<ui::UIViewManager> viewManager,
                                                 Ref<PiggyBankPurchaserFactory> purchaserFactory)
    : manager(std::move(manager)), viewManager(std::move(viewManager)), purchaserFactory(std::move(purchaserFactory))
{}

// Ends at once without a manager or a view manager. Both strong references are locals of the
// routine, so they are held until the view has closed.
Routine PiggyBankViewController::Run()
{
    const Ref<PiggyBankManager> bank = manager.Lock();
    const Ref<ui::UIViewManager> views = viewManager.Lock();
    if (!bank || !views)
        co_return;
    const auto state = views->ShowView<PiggyBankView>();
    view = state->View();
    state->View()->OpenButtonClicked.Subscribe(this, &PiggyBankViewController::OpenButtonClickedHandler);
    state->View()->TutorialButtonClicked.Subscribe(this, &PiggyBankViewController::TutorialClickedHandler);
    state->View()->Initialize(bank);
    co_yield state->WaitForClose();
}

// Undoes what Run set up. The view may be gone by now, hence the lock, while the fibers belong to
// the controller and are stopped either way.
void PiggyBankViewController::OnExit()
{
    if (const Ref<PiggyBankView> shown = view.Lock())
    {
        shown->OpenButtonClicked.UnsubscribeAll(this);
        shown->TutorialButtonClicked.UnsubscribeAll(this);
    }
    iapFiber->Terminate();
    animateContentFiber->Terminate();
}

// The state is read again at the click instead of being taken from what the view shows. If the
// opening has become free in the meantime, the click takes the free way; any other state leads to
// the purchase.
void PiggyBankViewController::OpenButtonClickedHandler()
{
    const Ref<PiggyBankManager> bank = manager.Lock();
    if (!bank)
        return;
    if (bank->GetCurrentState() == PiggyBankState::FreeOpening)
        return iapFiber->Start(FreeOpen());
    // Remembered now, because the success callback runs later, when the bank's count may have
    // changed.
    coinsToAnimate = bank->CollectedCoins();
    iapFiber->Start(BuyOpen());
}

Routine PiggyBankViewController::FreeOpen()
{
    const Ref<PiggyBankManager> bank = manager.Lock();
    if (!bank)
        co_return;
    // Read before the claim: with 40 coins in the bank the animation gets 40, whatever the claim
    // does to the count.
    const int coins = bank->CollectedCoins();
    bank->ClaimContent(false);
    // The claim does not depend on the view. If the view is gone, only the animation is dropped.
    if (const Ref<PiggyBankView> shown = view.Lock())
        co_yield shown->ShowPiggyBankFreeOpened(coins);
}

Routine PiggyBankViewController::BuyOpen()
{
    const Ref<PiggyBankManager> bank = manager.Lock();
    const Ref<iap::InAppProduct> product = bank ? bank->GetBuyOpenInAppProduct() : nullptr;
    if (!product)
        co_return;
    // The callbacks capture a weak reference, so a purchase that answers late neither keeps the
    // controller alive nor touches a destroyed one.
    const Weak<PiggyBankViewController> self(this);
    co_yield purchaserFactory->CreatePurchaser()->Buy(
        product,
        [self] {
            const Ref<PiggyBankViewController> controller = self.Lock();
            const Ref<PiggyBankView> shown = controller ? controller->view.Lock() : nullptr;
            // The purchase routine belongs to iapFiber, so the emptying gets a fiber of its own.
            if (shown)
                controller->animateContentFiber->Start(shown->ShowPiggyBankBought(controller->coinsToAnimate));
        },
        [self] {
            const Ref<PiggyBankViewController> controller = self.Lock();
            const Ref<PiggyBankView> shown = controller ? controller->view.Lock() : nullptr;
            if (shown)
                shown->PurchaseCancelled();
        });
}

void PiggyBankViewController::TutorialClickedHandler()
{
    // Shares iapFiber with the openings, so OnExit also ends a tutorial that is still running.
    iapFiber->Start(ShowTutorial());
}

Routine PiggyBankViewController::ShowTutorial()
{
    co_yield New<PiggyBankTutorialViewController>(manager, viewManager);
}

PiggyBankOfferViewController::PiggyBankOfferViewController(Weak<PiggyBankManager> manager,
                                                           Weak<ui::UIViewManager> viewManager,
                                                           Ref<PiggyBankPurchaserFactory> purchaserFactory)
    : manager(std::move(manager)), viewManager(std::move(viewManager)), purchaserFactory(std::move(purchaserFactory))
{}

// Follows the bank controller's Run, but with a single event, as the offer has one purchase and no
// state to choose by.
Routine PiggyBankOfferViewController::Run()
{
    const Ref<PiggyBankManager> bank = manager.Lock();
    const Ref<ui::UIViewManager> views = viewManager.Lock();
    if (!bank || !views)
        co_return;
    const auto state = views->ShowView<PiggyBankOfferView>();
    view = state->View();
    state->View()->BuyOfferClicked.Subscribe(this, &PiggyBankOfferViewController::BuyOfferClickedHandler);
    state->View()->Initialize(bank);
    co_yield state->WaitForClose();
}

void PiggyBankOfferViewController::OnExit()
{
    if (const Ref<PiggyBankOfferView> shown = view.Lock())
        shown->BuyOfferClicked.UnsubscribeAll(this);
    fiber->Terminate();
}

void PiggyBankOfferViewController::BuyOfferClickedHandler()
{
    fiber->Start(Buy());
}

Routine PiggyBankOfferViewController::Buy()
{
    const Ref<PiggyBankManager> bank = manager.Lock();
    const Ref<iap::InAppProduct> product = bank ? bank->GetOfferInAppProduct() : nullptr;
    if (!product)
        co_return;
    const Weak<PiggyBankOfferViewController> self(this);
    co_yield purchaserFactory->CreatePurchaser()->Buy(
        product,
        [self] {
            // The items are asked of the manager at this moment, so the manager must still be
            // alive as well as the view; otherwise the animation is skipped.
            const Ref<PiggyBankOfferViewController> controller = self.Lock();
            const Ref<PiggyBankManager> owner = controller ? controller->manager.Lock() : nullptr;
            const Ref<PiggyBankOfferView> shown = controller ? controller->view.Lock() : nullptr;
            if (owner && shown)
                controller->fiber->Start(shown->AnimateItemsToInventory(owner->GetOfferItems()));
        },
        [self] {
            const Ref<PiggyBankOfferViewController> controller = self.Lock();
            const Ref<PiggyBankOfferView> shown = controller ? controller->view.Lock() : nullptr;
            if (shown)
                shown->PurchaseCancelled();
        });
}

// Subscribes to nothing, since the tutorial's buttons only close the view, and the closing is what
// this routine waits for.
Routine PiggyBankTutorialViewController::Run()
{
    const Ref<PiggyBankManager> bank = manager.Lock();
    const Ref<ui::UIViewManager> views = viewManager.Lock();
    if (!bank || !views)
        co_return;
    const auto state = views->ShowView<PiggyBankTutorialView>();
    state->View()->Initialize(bank);
    co_yield state->WaitForClose();
}

// The controllers are not registered: they have no Describe and receive what they need through
// their constructors.
void RegisterPiggyBankViewTypes(TypeModule& module)
{
    module.AddInterface<IPiggyBankViewExtension>("IPiggyBankViewExtension");
    module.AddInterface<IPiggyBankOfferViewExtension>("IPiggyBankOfferViewExtension");
    module.AddInterface<IPiggyBankTutorialViewExtension>("IPiggyBankTutorialViewExtension");
    module.Add<PiggyBankView>();
    module.Add<PiggyBankOfferView>();
    module.Add<PiggyBankTutorialView>();
}

} // namespace fizzmere::purchases::piggy_bank

/*
 * Offers a continue for coins once a level has run out of moves or its bombs have timed out.
 * ViewLoad takes the session from the first parameter and fits the title, the state pivots, the
 * price and the hot streak's warning to it. From there the two buttons lead to one of two
 * routines, TryPurchase or GiveUp, which share decisionFiber so that they can't overlap. A
 * purchase that fails leaves the view open for another try, while the other ways through end in
 * Close with Bought or GaveUp.
 */
#include "popups/level/OutOfMovesView.h"

#include "board/session/LevelSession.h"
#include "board_view/animation/SpineExtensions.h"
#include "board_view/audio/SoundReference.h"
#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/flows/FlowHelper.h"
#include "liveops/hot_streak/HotStreakManager.h"
#include "meta/stats/UserCareManager.h"
#include "player_state/shop/ShopManager.h"
#include "popups/widgets/ButtonPurchase.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/DialogFrame.h"
#include "purchases/core/CoinAnimation.h"
#include "purchases/core/Shop.h"
#include "purchases/core/ShopItemConverter.h"
#include "purchases/shop/ShopItemIdentifier.h"

namespace fizzmere::popups {

using foundation::ManagerRepository;
using namespace purchases;

namespace {

// Looked up afresh by ViewLoad for the price label and by TryPurchase for the payment, so the view
// keeps no copy of the item. A shop without a continue throws instead of offering one without a
// price.
player_state::ShopItem ContinueItem()
{
    const auto item = ManagerRepository::Get<player_state::IShopManager>()->GetShopItem(ShopItemIdentifier::Continue);
    if (!item)
        throw Error("The shop has no " + ShopItemIdentifier::Continue.value);
    return *item;
}

} // namespace

// Sets the pivot both on and off, so a view shown again with another session drops the pivot of
// the earlier state. An entry without a pivot is skipped.
void OutOfMovesView::SessionStatePivot::UpdateUI(board::LevelSession::SessionState current) const
{
    if (pivot)
        pivot->SetActive(current == state);
}

// The listed fields are ones this class reads but doesn't assign. The overlay, the session and the
// fiber are left out because the view sets them itself while it runs.
void OutOfMovesView::Describe(TypeBuilder<OutOfMovesView>& type)
{
    type.Name("OutOfMovesView")
        .Base<UIView>()
        .Method("BuyButton", &OutOfMovesView::BuyButton)
        .Method("DismissButton", &OutOfMovesView::DismissButton)
        .Field("buyButton", &OutOfMovesView::buyButton)
        .Field("dialog", &OutOfMovesView::dialog)
        .Field("cat", &OutOfMovesView::cat)
        .Field("catEndAnimation", &OutOfMovesView::catEndAnimation)
        .Field("delayBeforeClosing", &OutOfMovesView::delayBeforeClosing)
        .Field("sound", &OutOfMovesView::sound)
        .Field("lostALifeSound", &OutOfMovesView::lostALifeSound)
        .Field("speechBubble", &OutOfMovesView::speechBubble)
        .Field("bannerFrame", &OutOfMovesView::bannerFrame)
        .Field("statePivots", &OutOfMovesView::statePivots);
}

void OutOfMovesView::RegisterTypes(TypeModule& module)
{
    // The statePivots field holds values of this struct, so it is described as a type of its own
    // beside the view.
    module.Add<SessionStatePivot>("OutOfMovesView.SessionStatePivot")
        .Field("state", &SessionStatePivot::state)
        .Field("pivot", &SessionStatePivot::pivot);
    module.Add<OutOfMovesView>();
}

void OutOfMovesView::ViewLoad(const ui::ViewParameters&)
{
    session = Parameter(0).Get<Ref<board::LevelSession>>();
    // Must exist before a button is handled, since IsDecided reads it without a null check. A
    // fiber that was never started counts as terminated, which is what lets the first tap through.
    decisionFiber = New<Fiber>();
    if (session->State() == board::LevelSession::SessionState::BombsTimedOut)
        dialog->SetTitle(L::Get("Bombs are about to explode!"));
    for (const SessionStatePivot& pivot : statePivots)
        pivot.UpdateUI(session->State());
    buyButton->SetTitle(L::Get("Keep Playing"));
    buyButton->SetPrice(ContinueItem().currencyPrice);
    ShowHotStreakWarning();
}

// Needs the session, so ViewLoad calls it after reading the parameter. Both the bubble and the
// frame may be absent from a template, and each is set in either case so that nothing stays from
// an earlier showing.
void OutOfMovesView::ShowHotStreakWarning() const
{
    const auto streak = liveops::hot_streak::HotStreakManager::Find();
    // The null check on the streak has to come first, as the later terms call into it. An active
    // streak with a progress of 0 has nothing to lose and gives no warning: the frame is then 420
    // high, while a progress of 2 makes it 500. The width is kept.
    const bool warn = streak && level::FlowHelper::IsMainLevel(session->Level()) && streak->IsHotStreakActive() &&
                      streak->Progress() > 0;
    if (speechBubble)
        speechBubble->SetActive(warn);
    if (bannerFrame)
        bannerFrame->SetSize({bannerFrame->Size().x, warn ? 500.0f : 420.0f});
}

void OutOfMovesView::ViewWillAppear()
{
    currencyOverlay = ObtainOverlay<CurrencyOverlay>();
    sound->Play();
}

// Tapping the overlay opens the shop just while this view has the focus; ViewLostFocus takes that
// back.
void OutOfMovesView::ViewGotFocus()
{
    CurrencyOverlay::OpenShopOnTap(currencyOverlay, true);
}

void OutOfMovesView::ViewLostFocus()
{
    CurrencyOverlay::OpenShopOnTap(currencyOverlay, false);
}

// OnDestroyed runs this as well, so it has to bear being called more than once. Ending the fiber
// keeps a waiting routine from going on to use a view that is gone.
void OutOfMovesView::ViewUnload()
{
    Fiber::TerminateIfAble(decisionFiber);
}

// True from the moment a choice is running until the view closes. When a purchase fails, its
// routine ends without closing, so this turns false again and both buttons work once more.
bool OutOfMovesView::IsDecided() const
{
    return IsClosing() || !decisionFiber->IsTerminated();
}

void OutOfMovesView::BuyButton()
{
    if (!IsDecided())
        decisionFiber->Start(TryPurchase());
}

void OutOfMovesView::DismissButton()
{
    if (!IsDecided())
        decisionFiber->Start(GiveUp());
}

// The coin animation comes after the payment has succeeded, and Close comes last, because the
// animation still needs the buy button's object.
Routine OutOfMovesView::TryPurchase()
{
    const player_state::ShopItem item = ContinueItem();
    const auto outcome = New<IShop::Outcome>();
    co_yield PayInCare(ShopItemConverter::ToPurchase(item), outcome);
    if (!outcome->value.success)
        co_return;
    co_yield purchases::CoinAnimation::Play(item.currencyPrice, buyButton->Owner());
    Close(Bought);
}

Routine OutOfMovesView::PayInCare(Ref<Purchase> purchase, Ref<IShop::Outcome> paid)
{
    // Coins that a crash takes during the purchase are given back at the next start.
    meta::UserCareManager::Instance()->StartCare(player_state::InventoryItem::Coin);
    // Registered before the purchase starts, so that the care is also stopped when the routine is
    // ended early. The lambda captures nothing and so doesn't depend on the view.
    co_yield Fiber::OnExit{[] { meta::UserCareManager::Instance()->StopCare(player_state::InventoryItem::Coin); }};
    const Context context{.sourceCategory = "Continue", .sourceDetails = "Level " + session->Level().DisplayName()};
    co_yield ManagerRepository::Get<IShop>()->Purchase(std::move(purchase), context, std::move(paid));
}

// The view stays open for delayBeforeClosing, so the sound and the cat's animation, played once
// without looping, can be noticed before the caller gets GaveUp.
Routine OutOfMovesView::GiveUp()
{
    lostALifeSound->Play();
    board_view::SpineExtensions::PlayAnimation(*cat, 0, catEndAnimation, false);
    co_yield FiberHelper::Wait(delayBeforeClosing);
    Close(GaveUp);
}

} // namespace fizzmere::popups

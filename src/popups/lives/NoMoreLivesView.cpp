/*
 * Offers a player without lives three ways on: wait, pay, or watch a video, with a sign-in button
 * beside them. Update keeps the countdown and the video offer current, while the purchase and the
 * video each run on a fiber of their own. Each way in checks both fibers, so only one of the two
 * runs at a time and the popup cannot be closed by hand meanwhile. Both count the lives before and
 * after, let the difference fly to the lives bar, and close with 1; a failed attempt leaves the
 * popup open.
 */
#include "popups/lives/NoMoreLivesView.h"

#include "accounts/account/IAccount.h"
#include "accounts/authentication_views/AuthenticationControllers.h"
#include "ads/rules/RewardedVideoContracts.h"
#include "ads/rules/RewardedVideoPurchasing.h"
#include "core/types/TypeBuilder.h"
#include "events/tournament/TournamentManager.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberCtrl.h"
#include "meta/lives/ILivesManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/widgets/ButtonPurchase.h"
#include "popups/widgets/CoinsAnimator.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/LifeBar.h"
#include "popups/widgets/LivesOverlay.h"
#include "popups/widgets/PopupPurchase.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/core/Shop.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

#include <fmt/format.h>

namespace fizzmere::popups {

using foundation::ManagerRepository;
using player_state::InventoryItem;
using purchases::ShopItemIdentifier;
using namespace ui;

namespace {

constexpr float HeartFlightSeconds = 1;
constexpr Vector3 InFront{0, 0, -10};

} // namespace

void NoMoreLivesView::Describe(TypeBuilder<NoMoreLivesView>& type)
{
    type.Name("NoMoreLivesView")
        .Base<UIView>()
        .Field("timerLabel", &NoMoreLivesView::timerLabel)
        .Field("buyButton", &NoMoreLivesView::buyButton)
        .Field("heartIcons", &NoMoreLivesView::heartIcons)
        .Field("connectButtonButtonPivot", &NoMoreLivesView::connectButtonButtonPivot)
        .Field("connectNormal", &NoMoreLivesView::connectNormal)
        .Field("sleepingCatPivot", &NoMoreLivesView::sleepingCatPivot)
        .Field("watchVideoButton", &NoMoreLivesView::watchVideoButton)
        .Field("watchVideoTimer", &NoMoreLivesView::watchVideoTimer)
        .Field("watchVideoTimerLabel", &NoMoreLivesView::watchVideoTimerLabel)
        .Method("WatchVideoGetFreeLives", &NoMoreLivesView::WatchVideoGetFreeLives)
        .Method("BuyLives", &NoMoreLivesView::BuyLives)
        .Method("ButtonConnectClicked", &NoMoreLivesView::ButtonConnectClicked)
        .Method("ButtonCloseClicked", &NoMoreLivesView::ButtonCloseClicked);
}

void NoMoreLivesView::ViewLoad(const ViewParameters&)
{
    // Without a parameter the popup is about ordinary lives.
    playingTournament = Parameter(0).GetOr(false);
    dontUpdateWatchVideoButtonAnyMore = false;
    ManagerRepository::Get<ads::IRewardedVideoPresenter>()->RequestVideo();
    buyButton->SetByShopItemIdentifier(ShopItemIdentifier::ExtraLives);
    for (const Weak<UISprite>& heart : heartIcons)
        heart->SetSpriteName(playingTournament ? "heart-tournament" : "heart");
    UpdateConnectButton();
    // Fills the countdown and settles the video offer at loading, without waiting for the first
    // frame's update.
    Update();
}

void NoMoreLivesView::ViewWillAppear()
{
    currencyOverlay = ObtainOverlay<CurrencyOverlay>();
    livesOverlay = ObtainOverlay<LivesOverlay>();
}

void NoMoreLivesView::ViewGotFocus()
{
    CurrencyOverlay::OpenShopOnTap(currencyOverlay, true);
    // Goes through ButtonCloseClicked and not straight to Close, so that a tap on the bar is
    // ignored too while a purchase or a video is under way.
    if (livesOverlay)
        livesOverlay->OnLifeButtonClicked = [view = Weak<NoMoreLivesView>(this)] {
            if (view)
                view->ButtonCloseClicked();
        };
    UpdateConnectButton();
}

void NoMoreLivesView::ViewLostFocus()
{
    CurrencyOverlay::OpenShopOnTap(currencyOverlay, false);
    if (livesOverlay)
        livesOverlay->OnLifeButtonClicked = nullptr;
}

void NoMoreLivesView::ViewUnload()
{
    purchaseFiber->Terminate();
    watchFiber->Terminate();
}

void NoMoreLivesView::Update()
{
    UpdateWatchVideoButton();
    const Ref<events::TournamentManager> tournaments = events::TournamentManager::Instance();
    // The tournament manager may be absent, and the wait then reads 00:00.
    const int seconds = playingTournament
                            ? (tournaments ? tournaments->GetSecondsUntilLifeHasRegenerated() : 0)
                            : foundation::ManagerRepository::Get<meta::ILivesManager>()->GetRegenerationTimeLeft();
    // 754 seconds read 12:34. Whole hours are left out.
    timerLabel->SetText(fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60));
}

void NoMoreLivesView::UpdateWatchVideoButton()
{
    if (dontUpdateWatchVideoButtonAnyMore || !watchVideoButton)
        return;
    const auto presenter = ManagerRepository::Get<ads::IRewardedVideoPresenter>();
    const bool coolingDown = presenter->IsInCooldown(rewardedVideoPlacement);
    watchVideoButton->SetActive(!coolingDown);
    watchVideoTimer->SetActive(coolingDown);
    if (coolingDown)
    {
        watchVideoTimerLabel->SetText(presenter->GetTimeLeftString(rewardedVideoPlacement));
        return;
    }
    // From here on the early return above applies: a new cool-down no longer replaces the button,
    // and the display is logged once per load instead of on every frame.
    dontUpdateWatchVideoButtonAnyMore = true;
    ManagerRepository::Get<ads::IRewardedVideoAnalytics>()->LogVideoPlacementDisplayed(
        {rewardedVideoPlacement, {{.itemType = RewardItem(), .amount = 1}}, std::nullopt});
}

void NoMoreLivesView::WatchVideoGetFreeLives()
{
    // A second tap, or a tap while the other fiber runs, is dropped. The last test keeps a reward
    // from starting in a popup that is already on its way out.
    if (watchFiber->IsTerminated() && purchaseFiber->IsTerminated() && !IsClosing())
        watchFiber->Start(WatchVideoGetFreeLivesCr());
}

Routine NoMoreLivesView::WatchVideoGetFreeLivesCr()
{
    // Taken before the video, as the hearts that fly are the difference: 0 before and 1 after
    // sends one heart.
    const int livesBefore = Lives();
    const auto purchase = New<ads::RewardedVideoPurchase>(
        rewardedVideoPlacement, purchases::InventoryGameItemConsumer::AmountOf(RewardItem(), 1));
    const auto outcome = New<purchases::IShop::Outcome>();
    co_yield ManagerRepository::Get<purchases::IShop>()->Purchase(
        purchase, {.sourceCategory = "Life", .location = "OutOfLivesPopup"}, outcome);
    if (!outcome->value.success)
        co_return;

    LifeBar::PauseRefreshingLives(true);
    // FlyHearts already resumes the refreshing when it gets to its end. This covers the ways out
    // that do not, such as a missing overlay.
    co_yield Fiber::OnExit{[] { LifeBar::PauseRefreshingLives(false); }};
    // The overlay is held weakly and may have gone while the video played, so it is asked for
    // again. If there is none, the hearts are skipped and the popup still closes with 1.
    if (!livesOverlay)
        livesOverlay = ObtainOverlay<LivesOverlay>();
    if (livesOverlay)
        co_yield FlyHearts(Lives() - livesBefore, watchVideoButton, true);
    Close(1);
}

void NoMoreLivesView::BuyLives()
{
    if (purchaseFiber->IsTerminated() && watchFiber->IsTerminated() && !IsClosing())
        purchaseFiber->Start(TryPurchase());
}

void NoMoreLivesView::ButtonConnectClicked()
{
    FiberCtrl::Pool().Run(DoSocialLogin(this));
}

void NoMoreLivesView::UpdateConnectButton()
{
    const bool signedIn = foundation::ManagerRepository::Get<accounts::IAccount>()->IsUserLoggedIn();
    connectNormal->SetActive(!signedIn);
    connectButtonButtonPivot->SetActive(!signedIn);
    sleepingCatPivot->SetActive(signedIn);
}

Routine NoMoreLivesView::DoSocialLogin(Weak<NoMoreLivesView> view)
{
    const auto controller = foundation::ManagerRepository::Get<accounts::IAuthenticationControllerFactory>()
                                ->CreateAuthenticationController();
    // The result object is not read. UpdateConnectButton asks the account instead, so success,
    // failure and cancelling need no separate handling.
    co_yield controller->AuthenticateBasedOnLoginState(New<EnumeratorResult<accounts::AuthenticationResult>>());
    // The popup may have closed during the sign-in.
    if (view)
        view->UpdateConnectButton();
}

void NoMoreLivesView::ButtonCloseClicked()
{
    // Once paid, the hearts fly before the view closes.
    if (purchaseFiber->IsTerminated() && watchFiber->IsTerminated())
        Close(0);
}

InventoryItem NoMoreLivesView::RewardItem() const
{
    return playingTournament ? InventoryItem::TournamentLife : InventoryItem::Life;
}

int NoMoreLivesView::Lives() const
{
    // Counts the same kind of life that the popup shows, so the differences taken by both routines
    // fit ordinary and tournament lives alike.
    return player_state::InventoryManager::Instance()->GetAmount(RewardItem());
}

Routine NoMoreLivesView::TryPurchase()
{
    // Paused before paying, unlike after a video: the bar keeps the old count until FlyHearts
    // refreshes it on landing.
    LifeBar::PauseRefreshingLives(true);
    co_yield Fiber::OnExit{[] { LifeBar::PauseRefreshingLives(false); }};

    const int livesBefore = Lives();
    const auto bought = New<EnumeratorResult<bool>>();
    co_yield BuyFromPopup(ShopItemIdentifier::ExtraLives,
                          {.sourceCategory = "BuyLives", .location = ShopItemIdentifier::ExtraLives},
                          buyButton->Owner(), bought);
    // The fiber ends here with nothing bought, which makes the buttons respond again.
    if (!bought->value)
        co_return;

    if (livesOverlay)
        co_yield FlyHearts(Lives() - livesBefore, buyButton->Owner(), false);
    Close(1);
}

Routine NoMoreLivesView::FlyHearts(int count, Weak<SceneObject> from, bool refreshAtStart)
{
    // No taps are taken during the flight. The exit action is registered at once, so that input
    // comes back even if the fiber is terminated halfway.
    UICamera::DisableInput();
    co_yield Fiber::OnExit{[] { UICamera::EnableInput(); }};

    // The caller has checked the overlay, and nothing has waited for a frame since other than the
    // registration above.
    livesOverlay->GiveLife(from->Position() + InFront, count, playingTournament, HeartFlightSeconds);
    if (refreshAtStart)
        livesOverlay->Refresh();
    // The overlay is tested again on every frame, because it can disappear between two of them.
    while (livesOverlay && livesOverlay->heartAnimator->IsAnimating())
        co_yield NextFrame;
    // Done here and not left to the caller's exit action, so that the counter is up to date before
    // the popup closes.
    LifeBar::PauseRefreshingLives(false);
    if (livesOverlay && !refreshAtStart)
        livesOverlay->Refresh();
}

} // namespace fizzmere::popups

/*
 * Runs a timed view whose steps are fibers. The countdown, a purchase and a video share animFiber,
 * so starting one ends the other, and both Buy and ShowVideo finish by running the countdown
 * routine again, which is where the view closes itself. The outcome travels through gotFreebie and
 * wasBought, which that last step turns into a Result.
 */
#include "popups/level/LevelObjectiveView.h"

#include "ads/rules/RewardedVideoContracts.h"
#include "board/session/GameEventManager.h"
#include "board/session/LevelSession.h"
#include "board_view/goals/CollectGoalPreview.h"
#include "core/types/TypeBuilder.h"
#include "engine/time/Time.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "meta/stats/UserCareManager.h"
#include "popups/widgets/ButtonPurchase.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/PopupPurchase.h"
#include "purchases/shop/ShopItemIdentifier.h"
#include "purchases/shop/ShopViewController.h"

namespace fizzmere::popups {

using foundation::ManagerRepository;

namespace {

Ref<ads::IRewardedVideoPresenter> Presenter()
{
    return ManagerRepository::Get<ads::IRewardedVideoPresenter>();
}

} // namespace

Routine LevelObjectiveView::BuyInCare(purchases::Context context, Ref<EnumeratorResult<bool>> bought)
{
    // The coins are watched for the purchase and its coin flight only, not for the countdown that follows.
    meta::UserCareManager::Instance()->StartCare(player_state::InventoryItem::Coin);
    // Registered before the purchase begins and bound to this routine. That is why the purchase
    // has a routine of its own: in Buy, the handler would wait for the countdown as well.
    co_yield Fiber::OnExit{[] { meta::UserCareManager::Instance()->StopCare(player_state::InventoryItem::Coin); }};
    co_yield BuyFromPopup(purchases::ShopItemIdentifier::Freebie, std::move(context), freeBoosButtonWithCoins->Owner(),
                          std::move(bought));
}

void LevelObjectiveView::Describe(TypeBuilder<LevelObjectiveView>& type)
{
    type.Name("LevelObjectiveView")
        .Base<UIView>()
        .Field("slideIn", &LevelObjectiveView::slideIn)
        .Field("freeBoostPivot", &LevelObjectiveView::freeBoostPivot)
        .Field("freeBoosButtonWithCoins", &LevelObjectiveView::freeBoosButtonWithCoins)
        .Field("collectGoalPreview", &LevelObjectiveView::collectGoalPreview)
        .Field("watchAdButton", &LevelObjectiveView::watchAdButton)
        .Field("playVideoButton", &LevelObjectiveView::playVideoButton)
        .Field("loadingVideoButton", &LevelObjectiveView::loadingVideoButton)
        .Method("OnWatchAdButtonClick", &LevelObjectiveView::OnWatchAdButtonClick)
        .Method("OnBuyButtonClick", &LevelObjectiveView::OnBuyButtonClick)
        .Method("DismissClicked", &LevelObjectiveView::DismissClicked);
}

void LevelObjectiveView::ViewLoad(const ui::ViewParameters&)
{
    // The first parameter is either the full setup or a bare session. A bare session is wrapped,
    // so the other methods can rely on parameters being set; onClosed is then empty.
    parameters = Parameter(0).GetOr(Ref<SetupParameters>());
    if (!parameters)
    {
        parameters = New<SetupParameters>();
        parameters->levelSession = Parameter(0).Get<Ref<board::LevelSession>>();
    }
    // A reused view must neither close at once nor report an earlier freebie again.
    didDismiss = gotFreebie = wasBought = false;
    isTimerPaused = false;
    RequestVideo();
    animFiber = New<Fiber>();
    // The countdown starts at load, not when the view has appeared. It also clears
    // userInputBlocked, which an earlier showing leaves true and the resets above do not touch.
    animFiber->Start(WaitForUserInputAndAnimateOffScreen(SecondsShown));
    freeBoosButtonWithCoins->SetByShopItemIdentifier(purchases::ShopItemIdentifier::Freebie);
}

void LevelObjectiveView::ViewWillAppear()
{
    slideIn->SetActive(true);
    freeBoostPivot->SetActive(MeetsRequirementsForAds());
    currencyOverlay = ObtainOverlay<CurrencyOverlay>();
    const board::LevelSession& session = *parameters->levelSession;
    collectGoalPreview->Initialize(*session.LevelAsset(), session.Level().GetLevelDifficulty());
}

void LevelObjectiveView::ViewDidDisappear()
{
    // Pairs with Initialize in ViewWillAppear, and waits until the view is gone so that the goals
    // stay visible while it leaves.
    collectGoalPreview->Release();
}

void LevelObjectiveView::ViewGotFocus()
{
    // Regaining focus, as when the shop closes, is what lets the countdown go on.
    isTimerPaused = false;
    if (currencyOverlay)
        currencyOverlay->OnCoinButtonClicked = [view = Weak<LevelObjectiveView>(this)] {
            // The overlay keeps this callback, so it holds the view weakly and does nothing once
            // the view is gone.
            if (!view)
                return;
            view->isTimerPaused = true;
            purchases::ShopViewController::Open();
        };
}

void LevelObjectiveView::ViewLostFocus()
{
    if (currencyOverlay)
        currencyOverlay->OnCoinButtonClicked = nullptr;
}

// OnDisabled calls this too, so it may run more than once or before any load. animFiber is null
// until the first load, while requestingVideoFiber exists from construction.
void LevelObjectiveView::ViewUnload()
{
    Fiber::TerminateIfAble(animFiber);
    requestingVideoFiber->Terminate();
}

void LevelObjectiveView::OnBuyButtonClick()
{
    // The flag is set from the start of a purchase or video until the countdown that follows, so a
    // second tap cannot replace a fiber in the middle of either. Replacing the countdown also
    // means that the view cannot time out during the purchase.
    if (!userInputBlocked)
        animFiber->Start(Buy());
}

void LevelObjectiveView::OnWatchAdButtonClick()
{
    if (!userInputBlocked)
        animFiber->Start(ShowVideo());
}

bool LevelObjectiveView::MeetsRequirementsForAds() const
{
    return Presenter()->MeetsRequirements(rewardedVideoPlacement);
}

ads::RewardedVideoParameters LevelObjectiveView::GetRewardedVideoParameters() const
{
    return {rewardedVideoPlacement, {{.itemType = rewardItem, .amount = 1}}, std::nullopt};
}

void LevelObjectiveView::RequestVideo()
{
    Presenter()->RequestVideo();
    requestingVideoFiber->Start(WhileIsRequestingVideo());
}

Routine LevelObjectiveView::WhileIsRequestingVideo()
{
    const auto presenter = Presenter();
    const bool canShow = presenter->CanShowRewardedVideo(rewardedVideoPlacement);
    const bool requesting = presenter->IsRequestingVideoForContext(rewardedVideoPlacement);
    playVideoButton->SetActive(canShow);
    loadingVideoButton->SetActive(requesting);
    watchAdButton->SetActive(canShow || requesting);
    while (presenter->IsRequestingVideoForContext(rewardedVideoPlacement))
        co_yield NextFrame;
    if (canShow)
        ManagerRepository::Get<ads::IRewardedVideoAnalytics>()->LogVideoPlacementDisplayed(
            GetRewardedVideoParameters());
}

Routine LevelObjectiveView::ShowVideo()
{
    userInputBlocked = true;
    const auto presenter = Presenter();
    // The callback leaves its verdict in gotFreebie, which is read after the yield. wasBought
    // stays false on this path, so a completed video ends as FreebieFromAd.
    co_yield presenter->ShowRewardedVideo(GetRewardedVideoParameters(), [this, presenter](bool completed) {
        gotFreebie = completed;
        presenter->RequestVideo();
    });
    if (gotFreebie)
        ManagerRepository::Get<board::IGameEventManager>()->Emit(board::GameEventType::WatchedAdForReward);
    co_yield WaitForUserInputAndAnimateOffScreen(gotFreebie ? 0 : SecondsAfterFailure);
}

// Counts the timeout down by frame time and then closes the view. A timeout of 0 skips the loop
// and closes without waiting. While the timer is paused the remaining time stands still, but a
// dismissal still ends the wait.
Routine LevelObjectiveView::WaitForUserInputAndAnimateOffScreen(float timeout)
{
    userInputBlocked = false;
    while (timeout > 0 && !didDismiss)
    {
        if (!isTimerPaused)
            timeout -= Time::DeltaTime();
        co_yield NextFrame;
    }

    userInputBlocked = true;
    const Result result = !gotFreebie ? Result::NoFreebieObtained
                          : wasBought ? Result::FreebieBought
                                      : Result::FreebieFromAd;
    // Copied before Close, so that the call afterwards does not depend on the view's parameters.
    const std::function<void()> onClosed = parameters->onClosed;
    Close(result);
    if (onClosed)
        onClosed();
}

Routine LevelObjectiveView::Buy()
{
    userInputBlocked = true;
    const auto bought = New<EnumeratorResult<bool>>();
    const board::LevelSession& session = *parameters->levelSession;
    co_yield BuyInCare({.sourceCategory = "FreeBoost", .sourceDetails = "Level " + session.Level().DisplayName()},
                       bought);
    // The nested routine reports through the shared object. A failed purchase sets both flags to
    // false and gives 3 more seconds, in which the offers respond again; a successful one sets
    // both to true, passes 0 and closes as FreebieBought.
    gotFreebie = wasBought = bought->value;
    co_yield WaitForUserInputAndAnimateOffScreen(gotFreebie ? 0 : SecondsAfterFailure);
}

} // namespace fizzmere::popups

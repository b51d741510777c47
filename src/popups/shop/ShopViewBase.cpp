/*
 * Runs the parts that the shop layouts have in common: the rewarded video button, the overlays and
 * the coin flight. Loading requests a video, and a fiber keeps the button disabled until the
 * answer is known; a tap then runs the video as a purchase and, on success, animates the reward.
 * Three fibers carry this work and are ended when the view is about to disappear. Taps on entries
 * and on the VIP button are only raised as events.
 */
#include "popups/shop/ShopViewBase.h"

#include "ads/rules/RewardedVideoContracts.h"
#include "ads/rules/RewardedVideoPurchasing.h"
#include "board/session/GameEventManager.h"
#include "content/localization/L.h"
#include "core/text/Text.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberHelper.h"
#include "player_state/shop/ShopManager.h"
#include "popups/widgets/Buttons.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/LivesOverlay.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/core/Shop.h"
#include "purchases/shop/ShopSettings.h"
#include "purchases/shop/ShopViewItem.h"

namespace fizzmere::popups {

using foundation::ManagerRepository;
using namespace player_state;

player_state::ShopConfig ShopViewBase::Config()
{
    return *purchases::CurrentConfig<ShopConfig>();
}

void ShopViewBase::ViewLoad(const ui::ViewParameters&)
{
    if (watchAdButtonSpinner)
        watchAdButtonSpinner->Owner()->SetActive(true);
    RequestVideo();
}

void ShopViewBase::RequestVideo()
{
    // The request goes out before the fiber starts, since the fiber takes the absence of a pending
    // request as the answer.
    ManagerRepository::Get<ads::IRewardedVideoPresenter>()->RequestVideo();
    requestingVideoFiber->Start(WhileIsRequestingVideo());
}

Routine ShopViewBase::WhileIsRequestingVideo()
{
    if (!watchAdButtonSpinner)
        co_return;
    const auto presenter = ManagerRepository::Get<ads::IRewardedVideoPresenter>();
    const bool requesting = presenter->IsRequestingVideoForContext(rewardedVideoPlacement);
    watchAdButtonSpinner->SetDisabled(requesting);
    watchAdButtonSpinner->SetSpinning(requesting);
    watchAdButtonSpinner->SetLoadingTitle(L::Get("Loading..."));
    while (presenter->IsRequestingVideoForContext(rewardedVideoPlacement))
        co_yield NextFrame;

    // Asked only after the wait: a request that has ended may still have brought no video, and
    // then the button stays disabled.
    const bool canShow = presenter->CanShowRewardedVideo(rewardedVideoPlacement);
    watchAdButtonSpinner->SetDisabled(!canShow);
    watchAdButtonSpinner->SetSpinning(false);
    watchAdButtonSpinner->SetLoadingTitle(L::Get("No Video available"));
    if (canShow)
        ManagerRepository::Get<ads::IRewardedVideoAnalytics>()->LogVideoPlacementDisplayed(
            {rewardedVideoPlacement, {{.itemType = rewardItem, .amount = 1}}, std::nullopt});
}

void ShopViewBase::WatchAdClicked()
{
    // The disabled check also keeps taps out while a video is still loading, as
    // WhileIsRequestingVideo disables the button for that time.
    if (videoFiber->IsTerminated() && watchAdButtonSpinner && !watchAdButtonSpinner->Disabled())
        videoFiber->Start(WatchAdCr());
}

Routine ShopViewBase::WatchAdCr()
{
    const auto purchase = New<ads::RewardedVideoPurchase>(
        rewardedVideoPlacement, purchases::InventoryGameItemConsumer::AmountOf(InventoryItem::Coin, 1));
    const auto outcome = New<purchases::IShop::Outcome>();
    co_yield ManagerRepository::Get<purchases::IShop>()->Purchase(purchase, {.sourceCategory = "Shop"}, outcome);
    VideoCompleted(outcome->value.success);
}

void ShopViewBase::ViewWillAppear()
{
    currencyOverlay = ObtainOverlay<CurrencyOverlay>();
    livesOverlay = ObtainOverlay<LivesOverlay>();
    if (watchAdButtonSpinner)
    {
        watchAdButtonSpinner->SetPrimaryTitle(L::Get("1 [C] Watch Ad!"));
        watchAdButtonSpinner->SetLoadingTitle(L::Get("Loading..."));
    }
}

void ShopViewBase::ViewWillDisappear()
{
    // Ending the coin flight early still runs its exit handler, so the coin counter does not stay
    // paused. Ending the video fiber means that VideoCompleted is not reached from it.
    animCoinsFiber->Terminate();
    requestingVideoFiber->Terminate();
    videoFiber->Terminate();
}

void ShopViewBase::ViewGotFocus()
{
    // The overlay's coin button closes the shop while the shop has focus. The handler holds the
    // view weakly, so it does nothing once the view is gone, and ViewLostFocus removes it.
    if (currencyOverlay)
        currencyOverlay->OnCoinButtonClicked = [view = Weak<ShopViewBase>(this)] {
            if (view)
                view->Close(0);
        };
}

void ShopViewBase::ViewLostFocus()
{
    if (currencyOverlay)
        currencyOverlay->OnCoinButtonClicked = nullptr;
}

bool ShopViewBase::ShopItemIsCoinPack(const ShopItem& shopItem) const
{
    return ContainsText(shopItem.type, "CoinPack");
}

Weak<purchases::ShopViewItem> ShopViewBase::AddEntry(const ShopItem& item, bool isBestOffer,
                                                     const Weak<SceneObject>& parent)
{
    const auto entry = Instantiate(entryTemplate, parent);
    entry->Owner()->SetLayerRecursively(Owner()->Layer());
    entry->Owner()->SetActive(true);
    entry->Initialize(item, isBestOffer);
    entry->OnClick.Subscribe(this, &ShopViewBase::HandleShopItemClicked);
    return entry;
}

void ShopViewBase::VideoCompleted(bool didComplete)
{
    if (!didComplete)
        return;
    // The temporary config lives through the whole loop because the range binds directly to its
    // member.
    for (const ItemAmount& reward : Config().rewardForWatchingAd)
    {
        // Only a coin flight holds the counter, and its exit handler lets it go.
        if (reward.itemId == rewardItem && watchAdButtonSpinner)
            AnimatePurchaseSuccess(reward.amount, watchAdButtonSpinner->Owner()->Position() - Vector3(0, 0, 50));
        ManagerRepository::Get<board::IGameEventManager>()->Emit(board::GameEventType::WatchedAdForReward);
    }
}

void ShopViewBase::AnimatePurchaseSuccess(int numCoins, Vector3 spawnPos)
{
    // A flight started here belongs to animCoinsFiber and ends with the view's showing;
    // ShopViewClassic::AnimatePurchase runs AnimateCoins inside its caller's routine instead.
    animCoinsFiber->Start(AnimateCoins(numCoins, spawnPos));
}

Routine ShopViewBase::AnimateCoins(int numCoins, Vector3 spawnPos)
{
    CoinsButton::PauseRefreshingCoins(true);
    // Registered before the first wait, so that an end at any later point resumes the counter.
    co_yield Fiber::OnExit{[] { CoinsButton::PauseRefreshingCoins(false); }};
    co_yield FiberHelper::Wait(0.4f);
    if (currencyOverlay)
        currencyOverlay->coinAnimator->GiveCoins(spawnPos, numCoins, 0.5f);
    // Keeps the counter paused while the coins fly: 0.4 before their release and 0.6 after it, 1.0
    // in all.
    co_yield FiberHelper::Wait(0.6f);
}

void ShopViewBase::Describe(TypeBuilder<ShopViewBase>& type)
{
    type.Name("ShopViewBase")
        .Abstract()
        .Base<UIView>()
        .Field("entryTemplate", &ShopViewBase::entryTemplate)
        .Field("watchAdButtonSpinner", &ShopViewBase::watchAdButtonSpinner)
        .Field("rewardedVideoPlacement", &ShopViewBase::rewardedVideoPlacement)
        .Field("rewardItem", &ShopViewBase::rewardItem)
        .Method("ButtonCloseClicked", &ShopViewBase::ButtonCloseClicked)
        .Method("VipButtonClicked", &ShopViewBase::VipButtonClicked)
        .Method("WatchAdClicked", &ShopViewBase::WatchAdClicked);
}

} // namespace fizzmere::popups

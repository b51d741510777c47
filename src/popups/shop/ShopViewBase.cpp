#include "popups/shop/ShopViewBase.h"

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
    // TODO(ads): request a video for rewardedVideoPlacement, keep the watch-ad button disabled and spinning while it
    // loads, report the placement as displayed once a video can be shown, list the button after the packs, and let it
    // buy one coin for a watched video (a second tap ignored while it runs), ending in VideoCompleted.
    if (watchAdButtonSpinner)
        watchAdButtonSpinner->Owner()->SetActive(false);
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
    animCoinsFiber->Terminate();
}

void ShopViewBase::ViewGotFocus()
{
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

bool ShopViewBase::ShopItemIsBundlePack(const ShopItem& shopItem)
{
    return ContainsText(shopItem.type, "BundlePack");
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
    animCoinsFiber->Start(AnimateCoins(numCoins, spawnPos));
}

Routine ShopViewBase::AnimateCoins(int numCoins, Vector3 spawnPos)
{
    CoinsButton::PauseRefreshingCoins(true);
    co_yield Fiber::OnExit{[] { CoinsButton::PauseRefreshingCoins(false); }};
    co_yield FiberHelper::Wait(0.4f);
    if (currencyOverlay)
        currencyOverlay->coinAnimator->GiveCoins(spawnPos, numCoins, 0.5f);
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
        .Method("VipButtonClicked", &ShopViewBase::VipButtonClicked);
}

} // namespace fizzmere::popups

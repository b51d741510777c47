/*
 * Fills the coin shop in two layouts, a scrolling list and a grid, both on top of ShopViewBase.
 * They take the same coin items from the shop manager, skip those that fail the coin-pack test and
 * build the rest with the base's AddEntry. The list is filled when Initialize is called, the grid
 * when it is about to appear. After a purchase the list shows the rewards in a view of their own,
 * while the grid flies coins.
 */
#include "popups/shop/ShopView.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "player_state/settings/UserSettingsManager.h"
#include "player_state/shop/ShopManager.h"
#include "popups/rewards/RewardView.h"
#include "popups/widgets/Buttons.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "purchases/shop/ShopItemIdentifier.h"
#include "purchases/shop/ShopSettings.h"
#include "purchases/shop/ShopViewItem.h"
#include "purchases/store/PayingUser.h"
#include "purchases/vip/VipManager.h"
#include "runtime/system_info/SystemInfoHelper.h"
#include "ui/panels/UIListPanel.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/layouts/UIGridLayout.h"

namespace fizzmere::popups {

using foundation::ManagerRepository;
using namespace player_state;

namespace {

std::vector<ShopItem> CoinItems()
{
    return ManagerRepository::Get<IShopManager>()->ShopItemsWithIAPForItems(InventoryItem::Coin);
}

} // namespace

void ShopView::Initialize(bool showTheNewPack)
{
    // The flag goes in first, because filling the list reads it through ShopItemIsCoinPack.
    showNewPack = showTheNewPack;
    UpdateShopItemsUI();
}

bool ShopView::ShopItemIsCoinPack(const ShopItem& shopItem) const
{
    return ShopViewBase::ShopItemIsCoinPack(shopItem) ||
           (showNewPack && shopItem.type == purchases::ShopItemIdentifier::CoinPack2Tier5.value);
}

void ShopView::CreateList()
{
    // The list destroys what it held; the watch-ad button of a pooled view must outlive it.
    if (watchAdButtonSpinner)
        watchAdButtonSpinner->Owner()->SetParent(Owner());
    shopItemsList->BeginAdding();
    const std::optional<std::string> mostPopular = purchases::ShopSettings::MostPopularBundle();
    for (const ShopItem& item : CoinItems())
    {
        if (!ShopItemIsCoinPack(item))
            continue;
        // With no most popular bundle set, the comparison with the empty optional is false and no
        // entry is marked. The parent is left empty, since AddToContent places the entry.
        const auto entry = AddEntry(item, item.type == mostPopular, {});
        entry->Owner()->SetName(item.type);
        shopItemsList->AddToContent(ui::GetElement(*entry));
    }
    if (watchAdButtonSpinner)
        shopItemsList->AddToContent(ui::GetElement(*watchAdButtonSpinner));
    shopItemsList->EndAdding();
}

Routine ShopView::AnimatePurchase(Weak<purchases::ShopViewItem> entry)
{
    // The entry is held weakly and may be gone by now; then there is nothing to show and the
    // routine ends at once.
    if (!entry)
        co_return;
    const auto rewards = ui::UIViewManager::Instance()->ShowView<RewardView>(
        {Any(RewardView::Input{L::Get("Purchase successful"), entry->GetShopItem().rewards})});
    co_yield rewards->WaitForClose();
}

void ShopView::Describe(TypeBuilder<ShopView>& type)
{
    type.Name("ShopView").Base<ShopViewBase>().Field("shopItemsList", &ShopView::shopItemsList);
}

void ShopViewClassic::ViewWillAppear()
{
    ShopViewBase::ViewWillAppear();
    ShowRemoveAdsLabel();
    UpdateShopItemsUI();
}

void ShopViewClassic::ShowRemoveAdsLabel()
{
    const bool isPayingUser = player_state::UserSettingsManager::Get<purchases::iap::PersistableState>()->isPayingUser;
    // An x in the version marks a test build: 1.4.x shows the line whatever the config says, while
    // 1.4.2 leaves it to the config. A paying user sees it in neither.
    const bool isTestBuild = runtime::SystemInfoHelper::BundleShortVersion().find('x') != std::string::npos;
    anyPurchaseRemovesAdsLabel->Owner()->SetActive(!isPayingUser &&
                                                   (isTestBuild || Config().ShouldShowRemoveAdsText()));
}

void ShopViewClassic::ViewDidDisappear()
{
    ReleaseOverlay<CurrencyOverlay>();
}

void ShopViewClassic::ViewGotFocus()
{
    ShopViewBase::ViewGotFocus();
    const Ref<purchases::VipManager> vip = purchases::VipManager::Instance();
    // Read again on each focus, so a VIP status gained while another view was in front hides the
    // button on return. Without a manager the button stays visible.
    vipButton->SetActive(!vip || !vip->UserIsVip());
}

void ShopViewClassic::UpdateShopItemsUI()
{
    mostPopularSticker->SetActive(Config().showMostPopularSticker);

    // A pooled shop shows again: the entries of its last showing go first.
    const Weak<SceneObject> grid = gridForShopItems->Owner();
    for (const Weak<SceneObject>& earlier : grid->Children())
        earlier->DestroyNow();

    for (int count = 0; const ShopItem& item : CoinItems())
    {
        if (!ShopViewBase::ShopItemIsCoinPack(item))
            continue;
        const auto entry = AddEntry(item, false, grid);
        // The count rises only for items that pass the test, so three items with the second one
        // skipped are named 1 and 2.
        entry->Owner()->SetName(std::to_string(++count));
        entry->Owner()->SetLocalPosition(Vector3(0));
    }
    gridForShopItems->Layout();
}

Routine ShopViewClassic::AnimatePurchase(Weak<purchases::ShopViewItem> entry)
{
    if (entry)
        co_yield AnimateCoins(5, entry->GetCoinSpawnPos());
}

void ShopViewClassic::Describe(TypeBuilder<ShopViewClassic>& type)
{
    type.Name("ShopViewClassic")
        .Base<ShopViewBase>()
        .Field("anyPurchaseRemovesAdsLabel", &ShopViewClassic::anyPurchaseRemovesAdsLabel)
        .Field("mostPopularSticker", &ShopViewClassic::mostPopularSticker)
        .Field("vipButton", &ShopViewClassic::vipButton)
        .Field("gridForShopItems", &ShopViewClassic::gridForShopItems);
}

} // namespace fizzmere::popups

/*
 * Fills the entries of the shop views from a shop item, the configuration and the item's metadata.
 * Initialize() stores the item and calls the virtual UpdateUI(), which each kind of entry
 * implements: coin packs show an amount, a saving and a picture, bundles show a grid of reward
 * tiles. A bundle's UpdateUI() goes on to its own three-argument Initialize(), which can also be
 * called directly with a ready price and name. The Describe() functions and RegisterTypes() tie
 * the members to their registered names.
 */
#include "purchases/shop/ShopViewItem.h"

#include "content/localization/L.h"
#include "core/text/Text.h"
#include "core/types/TypeRegistry.h"
#include "meta/lives/LivesConfig.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/shop/ShopManager.h"
#include "popups/rewards/RewardItem.h"
#include "purchases/core/ShopItemConverter.h"
#include "purchases/shop/ShopSettings.h"
#include "purchases/store/InAppProduct.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/layouts/UIGridLayout.h"
#include "ui/widgets/sprites/UISprite.h"

#include <algorithm>

namespace fizzmere::purchases {

using foundation::ManagerRepository;
using namespace player_state;

namespace {

// For parts that a layout may leave out: an unset or destroyed object is passed over.
void ShowIfPresent(const Weak<SceneObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

} // namespace

void ShopViewItem::Initialize(ShopItem item, bool isBestOffer)
{
    // Both members must be set before UpdateUI(), which reads them.
    shopItem = std::move(item);
    bestOffer = isBestOffer;
    UpdateUI();
}

std::string ShopViewItem::FormattedPrice() const
{
    // Without a registered product service a null one is passed, so an entry can be filled before
    // the store is available.
    return shopItem.FormattedPricePreferIAP(
        ManagerRepository::Has<iap::IProducts>() ? ManagerRepository::Get<iap::IProducts>() : nullptr);
}

Ref<ShopItemMetaData> ShopViewItem::MetaData() const
{
    return ManagerRepository::Get<IShopManager>()->GetMetaDataForShopItem(shopItem);
}

void ShopViewItem::RegisterTypes(TypeModule& module)
{
    // Clicked() is private and registered by name, which lets it be called from outside the class.
    module.Add<ShopViewItem>("ShopViewItem")
        .Abstract()
        .Base<Component>()
        .Field("coinSpawnPos", &ShopViewItem::coinSpawnPos)
        .Method("Clicked", &ShopViewItem::Clicked);
    // Added without a name, since Describe() supplies the name and the fields; the same goes for
    // the bundle entry.
    module.Add<ShopViewCoinsItem>();
    module.Add<ShopViewBundleItem::BundleIcon>("ShopViewBundleItem.BundleIcon")
        .Field("shopItem", &ShopViewBundleItem::BundleIcon::shopItem)
        .Field("icon", &ShopViewBundleItem::BundleIcon::icon);
    module.Add<ShopViewBundleItem>();
}

void ShopViewCoinsItem::UpdateUI()
{
    // Read once per update, so a changed configuration shows only when the entry is filled again.
    const auto config = CurrentConfig<ShopConfig>();
    amount->SetText(std::to_string(shopItem.CoinAmount()));
    ShowCoinSprite();
    price->SetText(FormattedPrice());

    // The banner needs both the switch in the configuration and the tag on the item.
    unlimitedLivesBanner->SetActive(config->showInfiniteLifeRibbon &&
                                    ContainsText(shopItem.customTag, ShopInventoryTag::UnlimitedLives));
    // The duration comes from the lives configuration, not from the item, and is set even while
    // the banner is hidden.
    unlimitedLivesDurationLabel->SetText(
        L::FormatSecondsAsTotalHours(CurrentConfig<meta::LivesConfig>()->infiniteLivesDurationInSeconds));

    // For a pack that is sold through the store, the coin price holds the percentage saved.
    const int saving = shopItem.currencyPrice;
    // Both labels are needed: if one is missing, the other is left as it is.
    if (saveTitle && saveAmount)
    {
        for (const auto& label : {saveTitle, saveAmount})
            label->Owner()->SetActive(saving > 0 && config->showSaveAmountText);
        // A value of 20 gives "20%". At 0 the text becomes "0%", but the loop above has hidden
        // both labels.
        saveAmount->SetText(std::to_string(saving) + "%");
    }
    // Being the best offer isn't enough: without a saving, or with the switch off, the sticker
    // stays hidden.
    ShowIfPresent(bestOfferSticker, saving > 0 && bestOffer && config->showBestOfferSticker);
}

void ShopViewCoinsItem::ShowCoinSprite()
{
    if (!coinSprite)
        return;
    // Without metadata the sprite keeps the name it had.
    if (const auto metaData = MetaData())
        coinSprite->SetSpriteName(metaData->ImageSpriteName());

    const auto entry = ui::GetElement(*this);
    const auto picture = ui::GetElement(*coinSprite);
    // The order matters: the layout settles the entry's size and the aspect correction the
    // picture's, and the position below is worked out from both.
    entry->DoLayout();
    coinSprite->CorrectAspect();
    // Lines up the left edges, given centred origins. For an entry 600 wide and a picture 200
    // wide, x is (200 - 600) / 2 = -200, so the picture spans -300 to -100 and the entry starts at
    // -300. The height is kept.
    picture->SetLocalPosition({(picture->Size().x - entry->Size().x) / 2, picture->LocalPosition().y});
}

void ShopViewCoinsItem::Describe(TypeBuilder<ShopViewCoinsItem>& type)
{
    type.Name("ShopViewCoinsItem")
        .Base<ShopViewItem>()
        .Field("amount", &ShopViewCoinsItem::amount)
        .Field("price", &ShopViewCoinsItem::price)
        .Field("unlimitedLivesBanner", &ShopViewCoinsItem::unlimitedLivesBanner)
        .Field("unlimitedLivesDurationLabel", &ShopViewCoinsItem::unlimitedLivesDurationLabel)
        .Field("saveTitle", &ShopViewCoinsItem::saveTitle)
        .Field("saveAmount", &ShopViewCoinsItem::saveAmount)
        .Field("coinSprite", &ShopViewCoinsItem::coinSprite)
        .Field("bestOfferSticker", &ShopViewCoinsItem::bestOfferSticker);
}

void ShopViewBundleItem::UpdateUI()
{
    const auto metaData = MetaData();
    // Passes a copy of the member, which the overload then moves back into it. An item without
    // metadata is titled "Bundle".
    Initialize(shopItem, FormattedPrice(), metaData ? metaData->Title() : "Bundle");
}

// Fills everything itself and doesn't go through UpdateUI(), so the caller's price and name stay.
// It leaves bestOffer alone.
void ShopViewBundleItem::Initialize(ShopItem item, const std::string& formattedPrice, const std::string& bundleName)
{
    shopItem = std::move(item);
    // Shows the icon registered for this item's type and hides the rest; a type without an entry
    // shows none.
    for (const BundleIcon& entry : bundleIcons)
        entry.icon->SetActive(entry.shopItem == shopItem.type);

    FillRewardGrid();
    coinsAmountLabel->SetText(std::to_string(shopItem.CoinAmount()));
    // Goes by the presence of the reward, not its amount. The amount is read as seconds below, so
    // 7200 stands for two hours.
    unlimitedLivesBannerPivot->SetActive(
        std::ranges::count(shopItem.rewards, InventoryItem::UnlimitedLives.value, &ItemAmount::itemId) > 0);
    unlimitedLivesTimeLabel->SetText(L::FormatSecondsAsTotalHours(shopItem.Amount(InventoryItem::UnlimitedLives)));
    priceLabel->SetText(formattedPrice);
    titleLabel->SetText(bundleName);
    // An empty optional never equals a string, so without a configured bundle the sticker is
    // hidden. One bundle can carry both stickers.
    ShowIfPresent(mostPopularSticker, shopItem.type == ShopSettings::MostPopularBundle());
    ShowIfPresent(bestValueSticker, shopItem.type == ShopSettings::BestOfferBundle());
}

void ShopViewBundleItem::FillRewardGrid()
{
    const Weak<SceneObject> grid = rewardGrid->Owner();
    // Clears the tiles of an earlier fill, or filling the entry again would add to them.
    for (const Weak<SceneObject>& earlier : grid->Children())
        earlier->DestroyNow();
    // Sets the size that the grid already has; the call is made for the layout that comes with it.
    ui::GetElement(*grid)->SetSizeAndDoLayout(ui::GetElementSize(*grid));

    // The index counts tiles, not rewards: for coins, a rocket and a bomb the tiles are named "0"
    // and "1".
    for (int index = 0; const ItemAmount& reward : shopItem.rewards)
    {
        // These two have labels of their own on the entry.
        if (reward.itemId == InventoryItem::Coin.value || reward.itemId == InventoryItem::UnlimitedLives.value)
            continue;
        const auto tile = Instantiate(rewardItem, grid);
        tile->Owner()->SetName(std::to_string(index++));
        // A tile takes over the grid's layer with all its children, so that it is drawn along with
        // the grid.
        tile->Owner()->SetLayerRecursively(grid->Layer());
        tile->GetIcon()->SetSpriteName(ShopSettings::Instance()->GetItemIconName(reward.itemId));
        tile->GetIcon()->SetKeepAspect(true);
        tile->SetAmount(InventoryManager::Instance()->GetMetaData(reward.itemId)->GetFormattedString(reward.amount));
    }
    // Last, since the places depend on all the tiles being there.
    rewardGrid->Layout();
}

void ShopViewBundleItem::Describe(TypeBuilder<ShopViewBundleItem>& type)
{
    type.Name("ShopViewBundleItem")
        .Base<ShopViewItem>()
        .Field("titleLabel", &ShopViewBundleItem::titleLabel)
        .Field("coinsAmountLabel", &ShopViewBundleItem::coinsAmountLabel)
        .Field("unlimitedLivesBannerPivot", &ShopViewBundleItem::unlimitedLivesBannerPivot)
        .Field("unlimitedLivesTimeLabel", &ShopViewBundleItem::unlimitedLivesTimeLabel)
        .Field("priceLabel", &ShopViewBundleItem::priceLabel)
        .Field("rewardGrid", &ShopViewBundleItem::rewardGrid)
        .Field("rewardItem", &ShopViewBundleItem::rewardItem)
        .Field("bundleIcons", &ShopViewBundleItem::bundleIcons)
        .Field("mostPopularSticker", &ShopViewBundleItem::mostPopularSticker)
        .Field("bestValueSticker", &ShopViewBundleItem::bestValueSticker);
}

} // namespace fizzmere::purchases

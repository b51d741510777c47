/*
 * Answers questions about the shop's catalogue, which comes from configuration, and joins each
 * item to its presentation asset. The catalogue queries all go through one filter that reads the
 * configuration afresh, while the assets are loaded once, when the manager is constructed. The two
 * sides meet in the item's type, which is also the asset's name.
 */
#include "player_state/shop/ShopManager.h"

#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/system_info/SystemInfoHelper.h"

#include <algorithm>

namespace fizzmere::player_state {

bool ShopConfig::ShouldShowRemoveAdsText() const
{
    const std::vector<std::string> running = Split(runtime::SystemInfoHelper::BundleShortVersion(), '.');
    const std::vector<std::string> configured = Split(minimumVersionToShowAdRemovalTextIOS, '.');
    const auto number = [](const std::string& part) { return TryParse<int>(part).value_or(0); };
    return running.size() == 3 && std::ranges::equal(running, configured, std::less_equal(), number, number);
}

// The base class loads the assets here. The configuration is not read yet; just its getter is
// kept.
ShopManager::ShopManager(Ref<runtime::IConfigGetter<ShopConfig>> shopConfigGetter)
    : ManagerWithMetaData(META_ASSET_FOLDER), shopConfigGetter(std::move(shopConfigGetter))
{}

// Returns copies in catalogue order, so a caller may keep or change them without touching the
// configuration.
std::vector<ShopItem> ShopManager::Where(const std::function<bool(const ShopItem&)>& matches) const
{
    std::vector<ShopItem> found;
    std::ranges::copy_if(shopConfigGetter->Get()->shopItems, std::back_inserter(found), matches);
    return found;
}

std::optional<ShopItem> ShopManager::GetShopItem(const std::string& shopItemIdentifier) const
{
    const auto found = Where([&](const ShopItem& item) { return item.type == shopItemIdentifier; });
    // If several items share an identifier, the first in the catalogue wins.
    return found.empty() ? std::nullopt : std::optional(found.front());
}

Ref<ShopItemMetaData> ShopManager::GetMetaDataForShopItem(const ShopItem& shopItem) const
{
    // The type must equal the asset's name exactly; otherwise the base class logs an error and the
    // result is empty.
    return GetMetaData(shopItem.type);
}

std::vector<ShopItem> ShopManager::ShopItemsWithIAPForItems(const std::string& itemId) const
{
    // Both conditions must hold: an item that grants 5 of itemId but costs coins is left out, as
    // is a store item that grants 0 of it.
    return Where([&](const ShopItem& item) { return !item.PartialIAPIdentifier().empty() && item.Amount(itemId) > 0; });
}

std::vector<ShopItem> ShopManager::ShopItemsWithCustomTag(std::string_view tag) const
{
    // The tag needs only to occur within the item's tag, so one item can answer to several tags.
    // Items without a tag are left out, whatever tag is asked for.
    return Where([&](const ShopItem& item) { return !item.customTag.empty() && ContainsText(item.customTag, tag); });
}

void ShopManager::RegisterTypes(TypeModule& module)
{
    // Several keys differ from their members: Identifier fills type, Tag fills customTag and
    // InventoryItems fills rewards. The configuration is written with these keys, so they have to
    // stay when members are renamed.
    module.Add<ShopItem>("ShopItem")
        .Json("Identifier", &ShopItem::type)
        .Json("IAPIdentifier", &ShopItem::iapIdentifier)
        .Json("CurrencyPrice", &ShopItem::currencyPrice)
        .Json("Tag", &ShopItem::customTag)
        .Json("InventoryItems", &ShopItem::rewards);
    module.Add<ShopConfig>("ShopConfig")
        .Attributes(runtime::ConfigProviderAttribute{"ShopConfig"})
        .Json("ShopItems", &ShopConfig::shopItems)
        .Json("ShowInfiniteLifeRibbon", &ShopConfig::showInfiniteLifeRibbon)
        .Json("ShowMostPopularSticker", &ShopConfig::showMostPopularSticker)
        .Json("ShowBestOfferSticker", &ShopConfig::showBestOfferSticker)
        .Json("ShowOffersInShop", &ShopConfig::showOffersInShop)
        .Json("ShowSaveAmountText", &ShopConfig::showSaveAmountText)
        .Json("RewardForWatchingAd", &ShopConfig::rewardForWatchingAd)
        .Json("MinimumVersionToShowAdRemovalTextIOS", &ShopConfig::minimumVersionToShowAdRemovalTextIOS);
    module.Add<ShopItemMetaData>("ShopItemMetaData")
        .Field("name", &ShopItemMetaData::name)
        .Field("title", &ShopItemMetaData::title)
        .Field("description", &ShopItemMetaData::description)
        .Field("imageSpriteName", &ShopItemMetaData::imageSpriteName);
}

foundation::SystemBuilder ShopManagerSystemBuilder()
{
    return [](Ref<runtime::IConfigurationGetterFactory> configurations) {
        // The manager receives the getter rather than a loaded ShopConfig, which lets each query
        // ask for the configuration at that moment.
        return foundation::Publish<IShopManager>(New<ShopManager>(configurations->GetConfiguration<ShopConfig>()));
    };
}

} // namespace fizzmere::player_state

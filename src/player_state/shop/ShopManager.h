#pragma once

#include "player_state/shop/ManagerWithMetaData.h"
#include "player_state/shop/ShopItem.h"
#include "runtime/configuration/ConfigGetter.h"

// The shop's catalogue of items, as the current configuration sets it.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::player_state {

struct ShopConfig
{
    /// Whether no part of the app's version is above that part of the configured one.
    bool ShouldShowRemoveAdsText() const;

    std::vector<ShopItem> shopItems;
    bool showInfiniteLifeRibbon = false;
    bool showMostPopularSticker = false;
    bool showBestOfferSticker = false;
    bool showOffersInShop = false;
    bool showSaveAmountText = false;
    std::vector<ItemAmount> rewardForWatchingAd;
    std::string minimumVersionToShowAdRemovalTextIOS;
};

/// Looks items up in the catalogue of the current configuration, and gives copies of them in its order.
class IShopManager : public virtual Object
{
public:
    virtual std::optional<ShopItem> GetShopItem(const std::string& shopItemIdentifier) const = 0;

    /// Empty when the item has no asset.
    virtual Ref<ShopItemMetaData> GetMetaDataForShopItem(const ShopItem& shopItem) const = 0;

    /// Those that are sold through the store and grant some of the inventory item.
    virtual std::vector<ShopItem> ShopItemsWithIAPForItems(const std::string& itemId) const = 0;

    /// Those whose tag contains this text.
    virtual std::vector<ShopItem> ShopItemsWithCustomTag(std::string_view tag) const = 0;
};

class ShopManager : public IShopManager, public ManagerWithMetaData<ShopItemMetaData>
{
public:
    static constexpr const char* META_ASSET_FOLDER = "Assets/[ShopItems]/Resources/ShopItemMetaData";

    explicit ShopManager(Ref<runtime::IConfigGetter<ShopConfig>> shopConfigGetter);

    std::optional<ShopItem> GetShopItem(const std::string& shopItemIdentifier) const override;
    Ref<ShopItemMetaData> GetMetaDataForShopItem(const ShopItem& shopItem) const override;
    std::vector<ShopItem> ShopItemsWithIAPForItems(const std::string& itemId) const override;
    std::vector<ShopItem> ShopItemsWithCustomTag(std::string_view tag) const override;

    static void RegisterTypes(TypeModule& module);

private:
    std::vector<ShopItem> Where(const std::function<bool(const ShopItem&)>& matches) const;

    Ref<runtime::IConfigGetter<ShopConfig>> shopConfigGetter;
};

foundation::SystemBuilder ShopManagerSystemBuilder();

} // namespace fizzmere::player_state

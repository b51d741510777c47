/*
 * Answers which bundles the configuration singles out and which picture stands for an item, and
 * registers the shop's types. The bundle ids come from the current configuration section, while
 * the pictures come from the list in the settings asset, with the inventory's definitions behind
 * it.
 */
#include "purchases/shop/ShopSettings.h"

#include "core/types/TypeRegistry.h"
#include "player_state/inventory/InventoryManager.h"
#include "purchases/shop/FZShopItemMetaData.h"
#include "purchases/shop/TicketMetaData.h"

#include <algorithm>

namespace fizzmere::purchases {

// Reads the section anew on each call and keeps nothing here. The result is empty when the section
// names no bundle.
std::optional<std::string> ShopSettings::MostPopularBundle()
{
    return CurrentConfig<ShopExtraConfig>()->popularBundle;
}

std::optional<std::string> ShopSettings::BestOfferBundle()
{
    return CurrentConfig<ShopExtraConfig>()->bestValueBundle;
}

std::string ShopSettings::GetItemIconName(const std::string& item) const
{
    // The first entry with the id wins, so a later duplicate has no effect. An entry found here is
    // used even if its sprite name is empty; the inventory is asked only when there is no entry.
    if (const auto own = std::ranges::find(shopInventoryIcons, item, &ShopInventoryItemIcon::itemId);
        own != shopInventoryIcons.end())
        return own->spriteName;
    const auto definition = player_state::InventoryManager::Instance()->GetMetaData(item);
    return definition ? definition->iconSpriteName : "";
}

// The strings are the names that the types and their fields are registered under, separate from
// the C++ names: renaming a member leaves them as they are.
void ShopSettings::RegisterTypes(TypeModule& module)
{
    module.Add<ShopExtraConfig>("ShopExtraConfig")
        .Attributes(runtime::ConfigProviderAttribute{"ShopExtraConfig"})
        .Json("PopularBundle", &ShopExtraConfig::popularBundle)
        .Json("BestValueBundle", &ShopExtraConfig::bestValueBundle)
        .Json("FilteredItems", &ShopExtraConfig::filteredItems);
    module.Add<ShopInventoryItemIcon>("ShopSettings.ShopInventoryItemIcon")
        .Field("itemId", &ShopInventoryItemIcon::itemId)
        .Field("spriteName", &ShopInventoryItemIcon::spriteName);
    module.Add<ShopSettings>("ShopSettings")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Settings]/Resources/ShopSettings.asset"})
        .Field("shopInventoryIcons", &ShopSettings::shopInventoryIcons);
    module.Add<FZShopItemMetaData>("FZShopItemMetaData")
        .Base<player_state::ShopItemMetaData>()
        .Field("buyButtonText", &FZShopItemMetaData::buyButtonText)
        .Field("boosterMetaData", &FZShopItemMetaData::boosterMetaData);
    module.Add<TicketMetaData>("TicketMetaData").Base<player_state::InventoryItemMetaData>();
}

} // namespace fizzmere::purchases

/*
 * Loads the item definitions, indexes them by id and formats quantities for display. Load fetches
 * the asset, whose registered fields hold plain lists, and then builds the dictionary that the
 * lookups by id use. The kind of definition decides how an amount reads: as a count, or as a
 * length of time for unlimited items.
 */
#include "player_state/inventory/InventoryItemMetaData.h"

#include "content/localization/L.h"
#include "content/localization/StringFormatter.h"
#include "core/text/Format.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::player_state {

std::string InventoryItemMetaData::GetFormattedString(int value) const
{
    // The pattern itself is looked up as a localized text, so a translation may place the number
    // differently. Left as it is, 3 gives "x3".
    return Format(L::Get("x{0}"), value);
}

// The value is a number of seconds here, not a count.
std::string UnlimitedItemMetaData::GetFormattedString(int value) const
{
    return L::FormatSecondsAsColumnSeparated(value, "", content::TimeFormatOptions::DetailedHoursFormatting);
}

Ref<InventoryItemsDefinitions> InventoryItemsDefinitions::Load()
{
    const auto definitions = Resources::Require<InventoryItemsDefinitions>("InventoryItemsDefinition");
    // Without this, HasItem would deny every item, since the dictionary is not among the
    // registered fields and starts empty.
    definitions->Initialize();
    return definitions;
}

// Adds to the dictionary without clearing it, so a repeated call keeps ids that have since left
// the list. No entry of the list may be null.
void InventoryItemsDefinitions::Initialize()
{
    for (const Ref<InventoryItemMetaData>& item : items)
        itemsDictionary[item->Id()] = item;
}

void RegisterItemDefinitionTypes(TypeModule& module)
{
    module.Add<InventoryItemMetaData>("VelmoraModules.Inventory.InventoryItemMetaData")
        .Field("name", &InventoryItemMetaData::name)
        .Field("title", &InventoryItemMetaData::title)
        .Field("description", &InventoryItemMetaData::description)
        .Field("iconSpriteName", &InventoryItemMetaData::iconSpriteName);
    module.Add<UnlimitedItemMetaData>("VelmoraModules.Inventory.UnlimitedItemMetaData")
        .Base<InventoryItemMetaData>()
        .Field("correspondingItem", &UnlimitedItemMetaData::correspondingItem);
    module.Add<BoosterMetaData>("BoosterMetaData")
        .Base<InventoryItemMetaData>()
        .Field("unlockAtLevelIndex", &BoosterMetaData::unlockAtLevelIndex)
        .Field("unlockPrefab", &BoosterMetaData::unlockPrefab)
        .Field("preGame", &BoosterMetaData::preGame)
        .Field("preGameShopItemIdentifier", &BoosterMetaData::preGameShopItemIdentifier)
        .Field("inGameShopItemIdentifier", &BoosterMetaData::inGameShopItemIdentifier);
    module.Add<InventoryItemsDefinitions>("VelmoraModules.Inventory.InventoryItemsDefinitions")
        .Field("items", &InventoryItemsDefinitions::items)
        .Field("startingItems", &InventoryItemsDefinitions::startingItems);
}

} // namespace fizzmere::player_state

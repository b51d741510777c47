#pragma once

#include "core/OrderedMap.h"
#include "core/object/Ref.h"
#include "player_state/inventory/ItemAmount.h"

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::player_state {

/// The definition of one item: an asset in assets/InventoryItems, named after the item's id.
class InventoryItemMetaData : public Object
{
public:
    const std::string& Id() const { return name; }

    /// A quantity as the player reads it, such as "x3".
    virtual std::string GetFormattedString(int value) const;
    std::string FormattedQuantity(int value) const { return GetFormattedString(value); }

    std::string name;
    std::string title;
    std::string description;
    std::string iconSpriteName;
};

/// An item whose amounts are seconds of unlimited use of another.
class UnlimitedItemMetaData : public InventoryItemMetaData
{
public:
    std::string GetFormattedString(int value) const override;

    std::string correspondingItem;
};

class BoosterMetaData : public InventoryItemMetaData
{
public:
    int unlockAtLevelIndex = 0;
    Ref<SceneObject> unlockPrefab;

    /// Chosen before a level starts, rather than used in it.
    bool preGame = false;
    std::string preGameShopItemIdentifier;
    std::string inGameShopItemIdentifier;
};

/// The asset that lists every item.
class InventoryItemsDefinitions : public Object
{
public:
    static Ref<InventoryItemsDefinitions> Load();

    /// Indexes `items`; of two with one id, the later counts.
    void Initialize();

    bool HasItem(const std::string& item) const { return itemsDictionary.contains(item); }

    /// Empty when the item is unknown or its definition is no T.
    template <class T = InventoryItemMetaData>
    Ref<T> GetItemMetaData(const std::string& item) const
    {
        return HasItem(item) ? As<T>(itemsDictionary.at(item)) : nullptr;
    }

    template <class T = InventoryItemMetaData>
    std::vector<Ref<T>> GetAllItemsMetaData() const
    {
        std::vector<Ref<T>> all;
        for (const auto& entry : itemsDictionary)
            if (const Ref<T> definition = As<T>(entry.second))
                all.push_back(definition);
        return all;
    }

    std::vector<Ref<InventoryItemMetaData>> items;

    /// What a new player has beside their lives.
    std::vector<ItemAmount> startingItems;

private:
    OrderedMap<std::string, Ref<InventoryItemMetaData>> itemsDictionary;
};

void RegisterItemDefinitionTypes(TypeModule& module);

} // namespace fizzmere::player_state

/*
 * Works on plain lists by linear search over itemId, and describes the two types with the names
 * their members have in JSON.
 */
#include "player_state/inventory/ItemAmount.h"

#include "core/types/TypeRegistry.h"

#include <algorithm>

namespace fizzmere::player_state {

int ItemAmount::GetAmount(const std::vector<ItemAmount>& items, std::string_view itemId)
{
    const auto found = std::ranges::find(items, itemId, &ItemAmount::itemId);
    return found == items.end() ? 0 : found->amount;
}

std::vector<ItemAmount> ItemAmount::GetMergedItems(const std::vector<ItemAmount>& items)
{
    std::vector<ItemAmount> merged;
    for (const ItemAmount& item : items)
    {
        // Only the first entry of an item is appended; later ones add to it. So gold 5, gem 1,
        // gold 3 becomes gold 8, gem 1.
        if (const auto known = std::ranges::find(merged, item.itemId, &ItemAmount::itemId); known != merged.end())
            known->amount += item.amount;
        else
            merged.push_back(item);
    }
    return merged;
}

void RegisterItemAmountTypes(TypeModule& module)
{
    module.Add<ItemAmount>("Fizzmere.ItemAmount").Json("Type", &ItemAmount::itemId).Json("Amount", &ItemAmount::amount);
    module.Add<ItemPackage>("Fizzmere.ItemPackage").Json("Items", &ItemPackage::items);
}

} // namespace fizzmere::player_state

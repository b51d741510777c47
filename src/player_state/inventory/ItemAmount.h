#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::player_state {

/// Every reward, price and package is a list of these.
struct ItemAmount
{
    /// That of the first entry for the item; 0 when there is none.
    static int GetAmount(const std::vector<ItemAmount>& items, std::string_view itemId);

    /// One entry for each item, in the order in which they first appear, with the sum of its amounts.
    static std::vector<ItemAmount> GetMergedItems(const std::vector<ItemAmount>& items);

    bool operator==(const ItemAmount&) const = default;

    std::string itemId;
    int amount = 0;
};

struct ItemPackage
{
    std::vector<ItemAmount> items;
};

void RegisterItemAmountTypes(TypeModule& module);

} // namespace fizzmere::player_state

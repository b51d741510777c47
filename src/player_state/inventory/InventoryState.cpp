/*
 * Merges stored amounts and booster marks with those of the cloud, keeping entries that exist only
 * on this device.
 */
#include "player_state/inventory/InventoryState.h"

#include "player_state/inventory/InventoryItem.h"

#include <algorithm>
#include <limits>

namespace fizzmere::player_state {

int NarrowAmount(std::int64_t amount)
{
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(amount, Limits::min(), Limits::max()));
}

void InventoryState::MergeFromOther(const InventoryState& newest, const InventoryState* last)
{
    for (const auto& [item, cloudAmount] : newest.items)
    {
        // With 10 at the last synchronization, 7 here and 15 in the cloud, the 3 spent here come
        // off the cloud's amount, leaving 12.
        const std::int64_t merged = !last || item == InventoryItem::Life.value
                                        ? std::max(cloudAmount, Get(item))
                                        : std::int64_t{cloudAmount} + Get(item) - last->Get(item);
        // Spending on two devices can exceed what there was: 10 before, 0 here and 2 in the cloud
        // give -8, stored as 0.
        Set(item, std::max<std::int64_t>(merged, 0));
    }
}

void BoosterManagerPersistableState::MergeFromOther(const BoosterManagerPersistableState& newest,
                                                    const BoosterManagerPersistableState*)
{
    for (const auto& [booster, mark] : newest.needAttention)
    {
        int& own = needAttention.try_emplace(booster, mark).first.value();
        own = std::max(own, mark);
    }
}

} // namespace fizzmere::player_state

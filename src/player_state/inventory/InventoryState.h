#pragma once

#include "core/OrderedMap.h"
#include "player_state/settings/SettingsPart.h"

// The amount of each item that the player owns, as the settings store it.

namespace fizzmere::player_state {

/// An amount or a number of seconds as it is stored: what does not fit becomes the nearest that does.
int NarrowAmount(std::int64_t amount);

/// The amount of each item, as a part of the user settings. Change it through the IInventoryService.
class InventoryState : public SettingsPart<InventoryState>
{
public:
    bool HasItem(const std::string& item) const { return items.contains(item); }
    int Get(const std::string& item) const { return HasItem(item) ? items.at(item) : 0; }
    void Set(const std::string& item, std::int64_t amount) { items[item] = NarrowAmount(amount); }

    /// Applies what changed here since the last synchronization on top of the cloud's amounts. Lives, which grow back
    /// on every device, take the larger amount instead, and so does everything in a first merge.
    void MergeFromOther(const InventoryState& newest, const InventoryState* last) override;

    OrderedMap<std::string, int> items;
};

/// The boosters that should draw the player's attention.
class BoosterManagerPersistableState : public SettingsPart<BoosterManagerPersistableState>
{
public:
    void MergeFromOther(const BoosterManagerPersistableState& newest, const BoosterManagerPersistableState*) override;

    OrderedMap<std::string, int> needAttention;
};

} // namespace fizzmere::player_state

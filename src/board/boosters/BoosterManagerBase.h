#pragma once

#include "player_state/inventory/InventoryItem.h"
#include "player_state/inventory/InventoryItemMetaData.h"

// Which boosters the player has unlocked, and how many of each they are given on unlocking it.

namespace fizzmere::game {
class IPlayerState;
}

namespace fizzmere::board {

struct BoosterConfig
{
    struct UnlockAmount
    {
        std::string boosterId;
        int amount = 0;
    };

    /// How many the player is given when the booster unlocks; 0 when it is not listed.
    int GetUnlockAmount(std::string_view boosterId) const;

    std::vector<UnlockAmount> unlockAmounts;
};

/// Which boosters the player has unlocked. That follows from the progress on the main map alone.
class BoosterManagerBase : public virtual Object
{
public:
    using InventoryItem = player_state::InventoryItem;

    static void RegisterTypes(TypeModule& module);

    /// The latest one made.
    static Weak<BoosterManagerBase> Instance();

    int GetNumberOfBoosters(const InventoryItem& id) const;
    bool IsInventoryItemABooster(const InventoryItem& item) const;

    // These throw for an item that is no booster.
    bool IsBoosterUnlocked(const InventoryItem& boosterId) const;
    bool IsBoosterUnlocked(const InventoryItem& boosterId, int atMainLevelIndex) const;

    /// Whether it unlocks exactly there.
    bool IsBoosterUnlockedAtLevelIndex(const InventoryItem& boosterId, int atMainLevelIndex) const;

    /// Without those that never were locked.
    std::vector<InventoryItem> GetUnlockedBoosters() const;

    /// Every wanted one that is unlocked, filled up to the number with repeats of those, or else of the first wanted.
    std::vector<InventoryItem> GetUnlockedBoostersFromWantedList(const std::vector<InventoryItem>& wantedList,
                                                                 int numberOfBoostersToGive) const;

    void MarkBoosterToGetAttention(const InventoryItem& id, bool mark);
    bool IsBoosterNeedingAttention(const InventoryItem& id) const;

protected:
    explicit BoosterManagerBase(Ref<game::IPlayerState> playerState);

    static std::vector<Ref<player_state::BoosterMetaData>> AllBoosters();

private:
    Ref<game::IPlayerState> playerState;
};

} // namespace fizzmere::board

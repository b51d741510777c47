#pragma once

#include "analytics/client/BasicEvent.h"
#include "player_state/inventory/ItemAmount.h"
#include "player_state/settings/SettingsPart.h"

#include <cstdint>
#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::purchases::piggy_bank {

/// The section "PiggyBankConfig". Level numbers are human numbers, counted from 1.
struct PiggyBankConfig
{
    bool enabled = false;
    std::int32_t levelRequired = 0;
    /// For each finished attempt, won or failed.
    std::int32_t coinsPerLevel = 0;
    /// For each in-game booster spent from the inventory; free ones do not count.
    std::int32_t coinsPerBooster = 0;
    std::int32_t coinsRequiredForPaidOpening = 0;
    /// A smaller saved capacity is raised to it when the bank is made.
    std::int32_t initialCapacity = 0;
    std::int32_t capacityIncrease = 0;
    std::int32_t maximumCapacity = 0;
    /// Levels from the starting level to the first free opening, and between the later ones.
    std::int32_t initialInterval = 0;
    std::int32_t interval = 0;
    std::vector<player_state::ItemAmount> offerItems;
};

/// The player's bank, the part "pb" of the user settings. The module changes the live object and saves.
class PiggyBankPersistableState : public player_state::SettingsPart<PiggyBankPersistableState>
{
public:
    /// 0 or less: not started.
    std::int32_t startingLevel = -1;
    /// The level of the last free opening; negative before the first.
    std::int32_t freeOpenLevel = -1;
    std::int32_t collectedCoins = 0;
    std::int32_t capacity = 0;
    bool tutorialShown = false;
    /// Kept for the saved format; no screen reads it.
    bool unlockVisualsHandled = false;

    void Reset();
    bool DataEqual(const PiggyBankPersistableState& other) const;

    /// The later free opening wins the coin count; capacity and the flags never go back.
    void MergeFromOther(const PiggyBankPersistableState& newest, const PiggyBankPersistableState* last) override;
    void MergeOtherIntoThis(const PiggyBankPersistableState& other);
};

struct PiggyBankBasicEvent : analytics::BasicEvent
{
    /// Coins in the bank, and its capacity, before the opening.
    analytics::RequiredParam<int> Content;
    analytics::RequiredParam<int> Capacity;
};

struct PiggyBankContentClaimedEvent : PiggyBankBasicEvent
{};

struct PiggyBankContentPurchasedEvent : PiggyBankBasicEvent
{};

void RegisterPiggyBankDataTypes(TypeModule& module);

} // namespace fizzmere::purchases::piggy_bank

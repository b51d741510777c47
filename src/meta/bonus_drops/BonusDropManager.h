#pragma once

#include "map/popups/MapPopupManager.h"
#include "player_state/inventory/ItemAmount.h"
#include "player_state/settings/SettingsPart.h"
#include "runtime/configuration/ConfigGetter.h"

#include <optional>

// The fortune wafers that drop onto the board, and the prize that enough of them buy.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::level {
class IMainProgression;
}

namespace fizzmere::player_state {
class IInventoryManager;
class IUserSettings;
} // namespace fizzmere::player_state

namespace fizzmere::meta {

struct BonusDropConfig
{
    int spawnIntervalInMoves = 0;
    int itemsRequiredForPrize = 0;

    /// The number of the farthest unlocked level from which drops appear.
    int levelRequired = 0;

    /// The first is the one shown in advance.
    std::vector<player_state::ItemAmount> rewardPool;
};

/// Every so many moves a fortune wafer drops onto the board; enough of them buy a prize, which the map offers.
class BonusDropManager : public map::IMapPopup
{
public:
    struct PersistableState : player_state::SettingsPart<PersistableState>
    {
        void MergeFromOther(const PersistableState& newest, const PersistableState* last) override;

        bool hasSeenExplanation = false;

        /// Since the last drop, over all levels.
        int moves = 0;
    };

    struct Dependencies
    {
        Ref<runtime::IConfigGetter<BonusDropConfig>> config;
        Ref<player_state::IUserSettings> settings;
        Ref<player_state::IInventoryManager> inventory;
        Ref<level::IMainProgression> progression;
    };

    explicit BonusDropManager(Dependencies dependencies);

    bool ArePresentsEnabled() const;
    bool HasSeenExplanation() const { return state->hasSeenExplanation; }
    int DropsCollected() const;
    int DropsRequiredForPrize() const { return with.config->Get()->itemsRequiredForPrize; }
    bool PrizeAvailable() const { return DropsCollected() >= DropsRequiredForPrize(); }

    /// Not capped at 1.
    float NormalizedPrizeProgress() const;
    std::optional<player_state::ItemAmount> GetReward() const;

    // For the game screen.
    bool CanSpawnItem() const;
    void MarkMove() { ++state->moves; }
    void ResetMoves();
    void CollectDrop();

    /// Trades drops for one entry of the pool, if possible one that is no locked booster. None without enough drops
    /// or without a pool.
    std::optional<player_state::ItemAmount> ClaimPrize();

    /// Offers the prize while one can be claimed.
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

    /// Ends once the prize is claimed, or when the view closes before a claim.
    static Routine ShowPrizePopup();

    static void RegisterTypes(TypeModule& module);

private:
    Dependencies with;
    Ref<PersistableState> state;

    /// ArePresentsEnabled as CanSpawnItem last found it, and the frame in which it did.
    mutable bool presentsEnabled = false;
    mutable std::optional<int> presentsEnabledFrame;
};

} // namespace fizzmere::meta

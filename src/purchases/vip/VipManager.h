#pragma once

#include "core/object/Event.h"
#include "player_state/inventory/ItemAmount.h"
#include "player_state/settings/SettingsPart.h"
#include "runtime/configuration/ConfigGetter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::level {
class IMainProgression;
}

namespace fizzmere::map {
class IMapPopupManager;
}

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::purchases {

class IFizzmereGameItemConsumer;
struct VipProgramConfig;

/// The 30-day VIP programme: bought once, it pays a start reward and then one reward for each local day, and days that
/// go unclaimed are paid together at the next claim. It ends with the claim that pays its 30th day. All its arithmetic
/// is in day ids (runtime::DateHelper). One per run; main thread only.
class VipManager : public Object
{
public:
    static constexpr int OneDayInSeconds = 86400;
    static constexpr int TotalSubscriptionDays = 30;
    static constexpr int DayIdNotDefined = -1;

    /// The part "vi" of the player's private settings.
    struct PersistableState : player_state::SettingsPart<PersistableState>
    {
        /// The later purchase wins; on equal start days the claims made here stay.
        void MergeFromOther(const PersistableState& newest, const PersistableState* last) override;

        /// The day of the latest claim, and the purchase day until the first.
        int latestConsumedBonusDayId = DayIdNotDefined;
        int startDayId = DayIdNotDefined;

        /// The start reward is bought and not yet claimed. Kept with the rest, so that a restart does not lose it.
        bool instantBonusPending = false;
    };

    struct Dependencies
    {
        Ref<IFizzmereGameItemConsumer> gameItems;
        Ref<runtime::IConfigGetter<VipProgramConfig>> config;
        Ref<player_state::IUserSettings> settings;
        Ref<level::IMainProgression> progression;
        /// Where the unlocked and reminder popups register; with none they are not made.
        Ref<map::IMapPopupManager> mapPopups;
    };

    /// Replaces the one manager.
    static Ref<VipManager> CreateInstance(Dependencies dependencies);

    /// Empty before CreateInstance.
    static Ref<VipManager> Instance();

    explicit VipManager(Dependencies dependencies);

    /// With whether the player is VIP now: after a purchase, and when the programme ends.
    Event<bool> VipStateChanged;

    /// After every claim.
    Event<> BonusClaimed;

    bool UserIsVip() const;
    bool IsInUse() const;
    bool IsVipProgramUnlocked() const;
    int LevelRequiredForVip() const;

    /// The start reward, or a new local day since the latest claim.
    bool IsBonusPending() const;

    /// What a claim pays now, in order: the start reward, then each programme day since the latest claim.
    std::vector<player_state::ItemAmount> PendingBonus() const;

    /// Once the pending bonus has been granted. The claim that pays the last day ends the programme.
    void ConsumePendingBonus();

    int GetNextBonusDayId() const;

    /// The programme day that a day pays, 0 to 30.
    int GetBonusId(int dayId) const;

    /// The daily rewards not yet claimed, 0 to 30.
    int GetDaysLeft() const;

    /// To the local midnight that begins the next bonus day; negative once it has passed.
    std::int64_t GetSecondsLeftUntilNextBonus() const;

    /// "HH:MM:SS" below a day, else "DD:HH:MM:SS".
    std::string GetSecondsLeftUntilNextBonusStr() const;

    void Reset();

    /// Also tells friends whether the player is VIP.
    void Save();

    /// Starts the programme anew from today, dropping what an earlier one still owed.
    void UserBoughtVipSubscription();

    static void RegisterTypes(TypeModule& module);

private:
    Ref<PersistableState> State() const;
    runtime::ConfigSection<VipProgramConfig> Config() const;
    void FizzmereGameItemBought(const std::string& item);

    Dependencies with;
};

} // namespace fizzmere::purchases

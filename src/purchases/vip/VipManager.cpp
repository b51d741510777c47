/*
 * Tracks one VIP purchase as two day ids and a flag in the player's settings, and works out from
 * them and today's day id what is due and how long is left. A bought VIP item sets the start day;
 * PendingBonus then lists what is owed, the caller grants it, and ConsumePendingBonus moves the
 * latest claim to today. That order matters, because consuming erases what was owed. Changes end
 * in Save, which also refreshes the public VIP flag.
 */
#include "purchases/vip/VipManager.h"

#include "core/types/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "level/data/MainProgressionManager.h"
#include "map/popups/MapPopupManager.h"
#include "player_state/settings/IUserSettings.h"
#include "player_state/settings/PublicUserSettings.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/vip/VipPopups.h"
#include "purchases/vip/VipProgramConfig.h"
#include "runtime/tools/DateHelper.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::purchases {

using player_state::ItemAmount;
using runtime::DateHelper::GetDayID;

namespace {

// Allocated once and never deleted, so the slot stays usable while other statics are destroyed at
// exit.
Ref<VipManager>& Slot()
{
    static auto& manager = *new Ref<VipManager>;
    return manager;
}

void Append(std::vector<ItemAmount>& to, const std::vector<ItemAmount>& items)
{
    to.insert(to.end(), items.begin(), items.end());
}

} // namespace

void VipManager::RegisterTypes(TypeModule& module)
{
    module.Add<VipProgramConfigDailyReward>("VipProgramConfigDailyReward")
        .Json("Rewards", &VipProgramConfigDailyReward::rewards);
    module.Add<VipProgramConfig>("VipProgramConfig")
        .Attributes(runtime::ConfigProviderAttribute{"VipProgramConfig"})
        .Json("LevelRequiredForVip", &VipProgramConfig::levelRequiredForVip)
        .Json("StartReward", &VipProgramConfig::startReward)
        .Json("DailyRewards", &VipProgramConfig::dailyRewards);
    module.Add<PersistableState>("VipManager.PersistableState")
        .Implements<player_state::IPersistableState>()
        .Attributes(player_state::SettingsProviderAttribute{"vi", false})
        .Json("lcrdi", &PersistableState::latestConsumedBonusDayId)
        .Json("sdi", &PersistableState::startDayId)
        .Json("ibp", &PersistableState::instantBonusPending);
    RegisterVipPopupTypes(module);
}

void VipManager::PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState*)
{
    // The three fields describe one purchase and are taken over together. A side without a
    // purchase has start day -1 and loses to a real one; with start day 100 here and 130 there,
    // the other side's claims replace these.
    if (newest.startDayId <= startDayId)
        return;
    latestConsumedBonusDayId = newest.latestConsumedBonusDayId;
    startDayId = newest.startDayId;
    instantBonusPending = newest.instantBonusPending;
}

Ref<VipManager> VipManager::CreateInstance(Dependencies dependencies)
{
    return Slot() = New<VipManager>(std::move(dependencies));
}

Ref<VipManager> VipManager::Instance()
{
    return Slot();
}

VipManager::VipManager(Dependencies dependencies) : with(std::move(dependencies))
{
    if (with.mapPopups)
    {
        with.mapPopups->RegisterPopupObject(New<VipReminderPopup>(this, with.progression));
        with.mapPopups->RegisterPopupObject(New<VipUnlockedPopup>(this, with.progression));
    }
    with.gameItems->FizzmereGameItemBought.Subscribe(this, &VipManager::FizzmereGameItemBought);
}

Ref<VipManager::PersistableState> VipManager::State() const
{
    return with.settings->GetSettings<PersistableState>();
}

// When the getter has no section this gives a default one, with level 0 and no rewards, so callers
// need no null check.
runtime::ConfigSection<VipProgramConfig> VipManager::Config() const
{
    if (auto config = with.config->Get())
        return config;
    return std::make_shared<const VipProgramConfig>();
}

void VipManager::FizzmereGameItemBought(const std::string& item)
{
    if (item == FizzmereGameItems::Vip)
        UserBoughtVipSubscription();
}

bool VipManager::UserIsVip() const
{
    return State()->startDayId != DayIdNotDefined;
}

int VipManager::LevelRequiredForVip() const
{
    return Config()->levelRequiredForVip;
}

bool VipManager::IsInUse() const
{
    return UserIsVip() || LevelRequiredForVip() > 0;
}

bool VipManager::IsVipProgramUnlocked() const
{
    return IsInUse() && with.progression->GetFarthestUnlockedLevelHumanNumber() >= LevelRequiredForVip();
}

bool VipManager::IsBonusPending() const
{
    // Needed because an unset state has -1 as its latest claim, which would make day 0 the next
    // bonus day and every later day look due.
    if (!UserIsVip())
        return false;
    return State()->instantBonusPending || GetDayID() >= GetNextBonusDayId();
}

std::vector<ItemAmount> VipManager::PendingBonus() const
{
    std::vector<ItemAmount> bonus;
    if (!IsBonusPending())
        return bonus;
    const auto config = Config();
    if (State()->instantBonusPending && config->startReward)
        Append(bonus, config->startReward->rewards);
    // An empty list pays nothing for the days, rather than dividing by its length.
    const auto& daily = config->dailyRewards;
    if (daily.empty())
        return bonus;
    // Half-open, so a day already claimed is not paid twice: with start day 100, latest claim 103
    // and today 105 it runs over 3 and 4, paying programme days 4 and 5. A today before the latest
    // claim gives no rounds.
    for (int day = GetBonusId(State()->latestConsumedBonusDayId); day < GetBonusId(GetDayID()); ++day)
        Append(bonus, daily[static_cast<std::size_t>(day) % daily.size()].rewards);
    return bonus;
}

void VipManager::ConsumePendingBonus()
{
    const Ref<PersistableState> state = State();
    state->latestConsumedBonusDayId = GetDayID();
    state->instantBonusPending = false;
    // With start day 100, a claim on day 129 leaves 1 and the programme goes on, while one on day
    // 130 or later leaves 0 and ends it.
    if (GetDaysLeft() < 1)
    {
        Reset();
        VipStateChanged.Raise(false);
    }
    Save();
    BonusClaimed.Raise();
}

int VipManager::GetNextBonusDayId() const
{
    return State()->latestConsumedBonusDayId + 1;
}

int VipManager::GetBonusId(int dayId) const
{
    // Start day 100 gives 0 for day 100, 3 for day 103 and 30 from day 130 on; the lower bound
    // keeps PendingBonus from a negative index.
    return std::clamp(dayId - State()->startDayId, 0, TotalSubscriptionDays);
}

int VipManager::GetDaysLeft() const
{
    const Ref<PersistableState> state = State();
    return std::clamp(state->startDayId - state->latestConsumedBonusDayId + TotalSubscriptionDays, 0,
                      TotalSubscriptionDays);
}

std::int64_t VipManager::GetSecondsLeftUntilNextBonus() const
{
    const DateTime next = runtime::DateHelper::GetLocalTimeFromDayID(GetNextBonusDayId()).ToUniversalTime();
    return (next - Clock::UtcNow()).Ticks() / TimeSpan::ticksPerSecond;
}

std::string VipManager::GetSecondsLeftUntilNextBonusStr() const
{
    // A midnight that has passed reads as no time left.
    const std::int64_t total = std::max<std::int64_t>(GetSecondsLeftUntilNextBonus(), 0);
    // For example, 90061 seconds are 1 day, 1 hour, 1 minute and 1 second, shown as 01:01:01:01.
    const std::int64_t hours = total / 3600 % 24;
    const std::int64_t minutes = total / 60 % 60;
    const std::int64_t seconds = total % 60;
    if (total < OneDayInSeconds)
        return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    return fmt::format("{:02}:{:02}:{:02}:{:02}", total / OneDayInSeconds, hours, minutes, seconds);
}

void VipManager::Reset()
{
    const Ref<PersistableState> state = State();
    state->latestConsumedBonusDayId = DayIdNotDefined;
    state->startDayId = DayIdNotDefined;
    state->instantBonusPending = false;
    Save();
}

void VipManager::Save()
{
    // A stored copy of a derived value: changing the start day without calling this leaves it
    // stale.
    with.settings->GetSettings<player_state::PublicUserSettings>()->userIsVip = UserIsVip();
    with.settings->SaveLocalSettings();
}

void VipManager::UserBoughtVipSubscription()
{
    Reset();
    const Ref<PersistableState> state = State();
    state->instantBonusPending = true;
    state->startDayId = GetDayID();
    // Today counts as claimed, so the first daily reward falls due tomorrow and only the start
    // reward can be had at once.
    state->latestConsumedBonusDayId = GetDayID();
    VipStateChanged.Raise(UserIsVip());
    with.settings->SyncUserSettings();
    Save();
}

} // namespace fizzmere::purchases

/*
 * Stands in for the game around DailyQuestManager and gives tests a calendar they control. The
 * host answers the manager's questions from public fields, which a test sets beforehand, and notes
 * the manager's calls in counters and lists, which it reads afterwards. The fixture fixes the time
 * zone and turns local dates into the simulated clock.
 */
#pragma once

#include "accounts/user/CloudUser.h"
#include "core/time/TimeZone.h"
#include "engine/time/Clock.h"
#include "meta/daily_quests/DailyQuestManager.h"
#include "tests/support/EngineTest.h"

#include <fmt/format.h>

namespace fizzmere::meta {

/// The game's side of the daily quest, kept in memory: what was saved, synced, published and given.
struct DailyQuestTestHost : DailyQuestManager::IDailyQuestManagerInterface
{
    DailyQuestTestHost()
    {
        config.inUse = true;
        // The farthest level defaults to 10, above the 6 asked for here, so the quests are open
        // unless a test lowers it.
        config.levelRequiredForDailyQuests = 6;
        config.daysToEndNotification = 2;
        // Day 1 gives 10 coins and day 7 gives 70, so the amount alone tells which day was paid.
        for (int day = 1; day <= 7; ++day)
            config.quests.push_back(
                {.title = fmt::format("Day {}", day), .reward = std::nullopt, .rewards = {{"Coin", 10 * day}}});
    }

    void RegisterUnlockPopup(const Ref<DailyQuestManager>&) override { ++registrations; }
    Routine ShowUnlockPopup() override { co_return; }
    // The manager gets the same object the test holds, so changes made by either are seen by both.
    Ref<DailyQuestManager::PersistableState> GetPersistableState() const override { return state; }
    std::optional<std::vector<accounts::CloudUser>> CachedFriends() const override { return friends; }
    runtime::ConfigSection<DailyQuestConfig> Config() const override
    {
        // The section wraps a copy: a later edit to config shows in the next call, not in a
        // section already handed out.
        return std::make_shared<const DailyQuestConfig>(config);
    }
    int CompletedQuestIndexForFriend(const accounts::CloudUser& user) const override
    {
        // A friend without an entry counts as having completed none. The lookup uses find because
        // operator[] would insert, which a const method cannot do.
        const auto found = friendCounts.find(user.externalId);
        return found != friendCounts.end() ? found->second : 0;
    }
    std::optional<accounts::CloudUser> GetCloudUserForFacebookId(const std::string&) const override
    {
        return std::nullopt;
    }
    void SavePublicCompletedQuestIndex(int index) override { published.push_back(index); }
    std::vector<DailyQuestInfo> DayItems() const override { return config.quests; }
    void SyncUserSettings() override { ++syncs; }
    void SaveLocalSettings() override { ++saves; }
    int FarthestUnlockedLevelHumanNumber() const override { return farthestLevel; }
    void GiveRewards(const std::vector<player_state::ItemAmount>& rewards, const std::string& sourceCategory,
                     const std::string& location) override
    {
        // There is one line for each item, such as "Coin 10" followed by category and location, so
        // a reward given twice shows up twice.
        for (const player_state::ItemAmount& reward : rewards)
            given.push_back(fmt::format("{} {} {} {}", reward.itemId, reward.amount, sourceCategory, location));
    }

    Ref<DailyQuestManager::PersistableState> state = New<DailyQuestManager::PersistableState>();
    DailyQuestConfig config;
    std::optional<std::vector<accounts::CloudUser>> friends;
    std::map<std::string, int> friendCounts;
    int farthestLevel = 10;
    int registrations = 0;
    int saves = 0;
    int syncs = 0;
    std::vector<int> published;
    std::vector<std::string> given;
};

/// On a phone two hours ahead of UTC, so that local and universal readings differ.
class DailyQuestTest : public EngineTest
{
protected:
    // The offset is static state, so the destructor must clear it or later tests would run in this
    // zone.
    DailyQuestTest() { TimeZone::SetFixedOffset(TimeSpan::FromHours(2)); }
    ~DailyQuestTest() override { TimeZone::SetFixedOffset(std::nullopt); }

    static DateTime Local(int month, int day, int hour, int minute = 0, int second = 0)
    {
        // The Local kind makes the conversion in SetNow apply the offset: local midnight on 8
        // March is 22:00 UTC on 7 March, a different day.
        return DateTime(2025, month, day, hour, minute, second, DateTimeKind::Local);
    }
    static void SetNow(DateTime local) { Clock::Simulate(local.ToUniversalTime()); }
};

} // namespace fizzmere::meta

/*
 * Runs the VIP programme through purchases, daily claims, relaunches and merges on a simulated
 * clock. A purchase is raised as an event on the item consumer, the manager records day numbers in
 * the user settings, and a claim reads the pending bonus and then consumes it. Days turn at local
 * midnight, so the tests set local times under a fixed offset. Most expectations follow from two
 * saved values, the start day and the latest claimed day.
 */
#include "purchases/vip/VipManager.h"

#include "core/time/TimeZone.h"
#include "engine/time/Clock.h"
#include "player_state/settings/PublicUserSettings.h"
#include "player_state/settings/UserSettingsManager.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/vip/VipProgramConfig.h"
#include "runtime/tools/DateHelper.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FixedConfigGetter.h"

namespace fizzmere::purchases {
namespace {

using player_state::ItemAmount;
using State = VipManager::PersistableState;
using testing::ElementsAre;
using testing::IsEmpty;

/// Day i of the programme pays i + 1 coins, from a list of seven; the start reward is 500 coins and a rocket.
VipProgramConfig SevenDays()
{
    VipProgramConfig config{.levelRequiredForVip = 12,
                            .startReward = VipProgramConfigDailyReward{{{"Coin", 500}, {"BoosterRocket", 1}}}};
    // Entry 0 holds 1 coin and entry 6 holds 7, so an amount in a claim tells which entry was
    // paid.
    for (int day = 1; day <= 7; ++day)
        config.dailyRewards.push_back({{{"Coin", day}}});
    return config;
}

/// On a phone two hours ahead of UTC, bought at noon on 2026-01-15, local time.
class VipManagerTest : public EngineTest
{
protected:
    VipManagerTest()
    {
        // The offset has to be in place before SetLocal, which converts a local time to UTC.
        TimeZone::SetFixedOffset(TimeSpan::FromHours(2));
        SetLocal(0, 12);
        vip = Start();
        vip->VipStateChanged.Subscribe([this](bool isVip) { stateChanges.push_back(isVip); });
    }
    // The offset is static and would outlive the fixture, so it is cleared for the tests that
    // follow.
    ~VipManagerTest() override { TimeZone::SetFixedOffset(std::nullopt); }

    /// A launch of the game on the data of the one before.
    Ref<VipManager> Start()
    {
        // Replaced along with the manager, so Saved and FriendsSeeVip read the same settings that
        // the new manager was given.
        settings = New<player_state::UserSettingsManager>();
        return VipManager::CreateInstance({gameItems, config, settings});
    }

    /// Days after the purchase day, at a local hour.
    static void SetLocal(int day, int hour, int minute = 0, int second = 0)
    {
        // The days are added before the conversion, and a day may run past the end of the month:
        // day 30 is 14 February at the same local hour.
        Clock::Simulate(
            DateTime(2026, 1, 15, hour, minute, second, DateTimeKind::Local).AddDays(day).ToUniversalTime());
    }

    void Buy() const { gameItems->FizzmereGameItemBought.Raise(FizzmereGameItems::Vip); }

    std::vector<ItemAmount> Claim() const
    {
        // Read before consuming, because a consumed bonus is no longer pending and the list would
        // come back empty.
        auto bonus = vip->PendingBonus();
        vip->ConsumePendingBonus();
        return bonus;
    }

    Ref<State> Saved() const { return settings->GetSettings<State>(); }
    bool FriendsSeeVip() const { return settings->GetSettings<player_state::PublicUserSettings>()->userIsVip; }

    Ref<FixedConfigGetter<VipProgramConfig>> config = New<FixedConfigGetter<VipProgramConfig>>(SevenDays());
    Ref<FizzmereGameItemConsumer> gameItems = New<FizzmereGameItemConsumer>();
    Ref<player_state::UserSettingsManager> settings;
    Ref<VipManager> vip;
    std::vector<bool> stateChanges;
};

TEST_F(VipManagerTest, APurchasePaysTheStartRewardAtOnceAndThenEachDayIncludingTheMissedOnes)
{
    // Another item sold through the same event must not start the programme.
    gameItems->FizzmereGameItemBought.Raise(FizzmereGameItems::Continue);
    EXPECT_FALSE(vip->UserIsVip());
    EXPECT_FALSE(vip->IsBonusPending());

    Buy();
    EXPECT_TRUE(vip->UserIsVip());
    EXPECT_TRUE(FriendsSeeVip());
    EXPECT_THAT(stateChanges, ElementsAre(true));
    EXPECT_EQ(vip->GetDaysLeft(), 30);
    EXPECT_TRUE(vip->IsBonusPending());
    EXPECT_THAT(Claim(), ElementsAre(ItemAmount{"Coin", 500}, ItemAmount{"BoosterRocket", 1}));

    // The rest of the day there is nothing more, and the wait counts to the local midnight.
    EXPECT_FALSE(vip->IsBonusPending());
    EXPECT_THAT(vip->PendingBonus(), IsEmpty());
    // From noon to local midnight is 12 hours, or 43200 seconds. Counted to UTC midnight it would
    // be 14 hours.
    EXPECT_EQ(vip->GetSecondsLeftUntilNextBonus(), 12 * 3600);
    SetLocal(0, 23, 59, 59);
    EXPECT_FALSE(vip->IsBonusPending());
    EXPECT_EQ(vip->GetSecondsLeftUntilNextBonusStr(), "00:00:01");

    SetLocal(1, 0);
    EXPECT_TRUE(vip->IsBonusPending());
    EXPECT_THAT(Claim(), ElementsAre(ItemAmount{"Coin", 1}));
    EXPECT_EQ(vip->GetDaysLeft(), 29);

    // Three days without a claim are paid together, and the eighth day starts the list again.
    SetLocal(4, 9);
    // Day 1 was the latest claim, so days 2, 3 and 4 are due, and programme day n pays entry (n -
    // 1) modulo 7.
    EXPECT_THAT(Claim(), ElementsAre(ItemAmount{"Coin", 2}, ItemAmount{"Coin", 3}, ItemAmount{"Coin", 4}));
    SetLocal(8, 9);
    // Days 5 to 8 pay entries 4, 5, 6 and then 7 modulo 7 = 0, which is the single coin again.
    EXPECT_THAT(Claim(), ElementsAre(ItemAmount{"Coin", 5}, ItemAmount{"Coin", 6}, ItemAmount{"Coin", 7},
                                     ItemAmount{"Coin", 1}));
    EXPECT_EQ(vip->GetDaysLeft(), 22);
    EXPECT_THAT(stateChanges, ElementsAre(true));
}

TEST_F(VipManagerTest, TheClaimThatPaysTheThirtiethDayEndsTheProgramme)
{
    struct Case
    {
        int lastClaimDay;
        std::size_t rewardsInLastClaim;
    };
    // Daily up to day 29 and then on 30; or only on the purchase day and then 40 days later.
    for (const Case test : {Case{30, 1}, Case{40, 30}})
    {
        SetLocal(0, 12);
        stateChanges.clear();
        Buy();
        // Takes the start reward, so that it is not counted among the daily rewards of the last
        // claim.
        Claim();
        if (test.lastClaimDay == 30)
            for (int day = 1; day < 30; ++day)
            {
                SetLocal(day, 10);
                Claim();
            }
        if (test.lastClaimDay == 30)
            EXPECT_EQ(vip->GetDaysLeft(), 1);
        SetLocal(test.lastClaimDay, 10);
        const auto last = Claim();
        ASSERT_EQ(last.size(), test.rewardsInLastClaim);
        // Programme day 30 pays entry 29 modulo 7.
        EXPECT_EQ(last.back(), (ItemAmount{"Coin", 2}));
        EXPECT_FALSE(vip->UserIsVip());
        EXPECT_FALSE(FriendsSeeVip());
        // With no programme running, both day numbers are -1.
        EXPECT_EQ(Saved()->startDayId, -1);
        EXPECT_EQ(Saved()->latestConsumedBonusDayId, -1);
        EXPECT_THAT(stateChanges, ElementsAre(true, false));
        EXPECT_FALSE(vip->IsBonusPending());
    }
}

TEST_F(VipManagerTest, TheStartRewardSurvivesARestartOnThePurchaseDay)
{
    Buy();
    // The flag is saved at the purchase, before any claim, which is what lets the next launch
    // still pay the reward.
    EXPECT_TRUE(Saved()->instantBonusPending);
    vip = Start();
    EXPECT_TRUE(vip->IsBonusPending());
    EXPECT_THAT(Claim(), ElementsAre(ItemAmount{"Coin", 500}, ItemAmount{"BoosterRocket", 1}));
    // A second launch proves that the claim was saved too, and the reward is not paid twice.
    vip = Start();
    EXPECT_FALSE(vip->IsBonusPending());
}

TEST_F(VipManagerTest, BuyingAgainStartsAfreshAndDropsTheUnclaimedDays)
{
    Buy();
    Claim();
    // Five daily rewards are due by now. The new purchase replaces them, and the next claim holds
    // just the start reward.
    SetLocal(5, 12);
    Buy();
    EXPECT_EQ(vip->GetDaysLeft(), 30);
    EXPECT_THAT(Claim(), ElementsAre(ItemAmount{"Coin", 500}, ItemAmount{"BoosterRocket", 1}));
}

TEST_F(VipManagerTest, EmptyOrAbsentRewardListsPayNothingAndTheClaimStillCounts)
{
    // The manager already exists here, so it must look at the configuration after its creation to
    // notice these changes.
    config->section.startReward.reset();
    config->section.dailyRewards.clear();
    Buy();
    EXPECT_TRUE(vip->IsBonusPending());
    EXPECT_THAT(Claim(), IsEmpty());
    EXPECT_FALSE(vip->IsBonusPending());
    SetLocal(3, 12);
    // Whether a bonus is pending depends on the days and not on the rewards: day 3 is due though
    // it pays nothing, and 30 - 3 = 27 days are left.
    EXPECT_TRUE(vip->IsBonusPending());
    EXPECT_THAT(Claim(), IsEmpty());
    EXPECT_EQ(vip->GetDaysLeft(), 27);
}

TEST_F(VipManagerTest, TheLaterPurchaseWinsAMergeAndEqualStartsKeepTheClaimsMadeHere)
{
    /// Start, latest claim, start reward due.
    using Values = std::tuple<int, int, bool>;
    const auto made = [](Values values) {
        const auto state = New<State>();
        std::tie(state->startDayId, state->latestConsumedBonusDayId, state->instantBonusPending) = values;
        return state;
    };
    struct Case
    {
        Values cloud, expected;
    };
    // The state here is start 100, claimed to 104, start reward taken. A cloud start of 120 is
    // later and replaces all three values, while 90 is earlier and changes nothing. With an equal
    // start of 100, the cloud's older claim and its untaken start reward must not win, or rewards
    // already paid would come due again.
    for (const Case& test : {Case{{120, 120, true}, {120, 120, true}}, Case{{90, 95, false}, {100, 104, false}},
                             Case{{100, 101, true}, {100, 104, false}}})
    {
        const auto merged = made({100, 104, false});
        merged->MergeFromOther(*made(test.cloud), nullptr);
        EXPECT_EQ(Values(merged->startDayId, merged->latestConsumedBonusDayId, merged->instantBonusPending),
                  test.expected)
            << std::get<0>(test.cloud);
    }
}

TEST_F(VipManagerTest, TheTimeToTheNextBonusShowsDaysOnlyFromADay)
{
    Buy();
    Claim();
    struct Case
    {
        int secondsBeforeMidnight;
        std::string text;
    };
    // 90000 seconds are a day and an hour, and 3725 are 1 hour, 2 minutes and 5 seconds. At
    // exactly 86400 the day field is already there, and below that it is left out.
    for (const Case& test :
         {Case{90000, "01:01:00:00"}, Case{3725, "01:02:05"}, Case{86400, "01:00:00:00"}, Case{0, "00:00:00"}})
    {
        // Tomorrow's local midnight, moved so that the next bonus is that far away.
        const DateTime midnight = runtime::DateHelper::GetLocalTimeFromDayID(vip->GetNextBonusDayId());
        Clock::Simulate(midnight.ToUniversalTime().AddSeconds(-test.secondsBeforeMidnight));
        EXPECT_EQ(vip->GetSecondsLeftUntilNextBonus(), test.secondsBeforeMidnight);
        EXPECT_EQ(vip->GetSecondsLeftUntilNextBonusStr(), test.text);
    }
}

} // namespace
} // namespace fizzmere::purchases

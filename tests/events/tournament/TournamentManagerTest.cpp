/*
 * Drives the tournament manager in a booted game. Where a test needs standings, it puts them in
 * place with Install and then reads back dots, prizes, tickets, lives or time. Each Install
 * replaces the whole backend state, so one boot can go through several situations. Configuration
 * overrides come before BootOnline, and event subscriptions before the action they observe.
 */
#include "events/tournament/TournamentManager.h"

#include "board/session/GameEventManager.h"
#include "content/localization/L.h"
#include "device/local_notifications/IScheduler.h"
#include "events/leaderboards/LocalScore.h"
#include "events/tournament/TournamentLevelDatabase.h"
#include "events/tournament/TournamentSetup.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/UserSettingsManager.h"
#include "tests/events/tournament/TournamentTest.h"
#include "tests/support/Process.h"

namespace fizzmere::events {
namespace {

using player_state::InventoryItem;

class TournamentManagerTest : public TournamentTest
{
protected:
    /// Bands from 1, 2, 4 and 11 for Bronze, each paying coins of its own number.
    static void ConfigureBands()
    {
        // Silver's first band starts at 2 and Gold has no entry, which gives the tests a position
        // and a rank without a prize. Of the Bronze bands, the one from 4 pays two items, so a
        // claim there changes the inventory twice.
        OverrideConfiguration("TournamentConfig", R"({"LevelNrRequiredForTournament": 8,
            "LevelNrRequiredForSilverTournament": 14, "LevelNrRequiredForGoldTournament": 20,
            "LifeRegenerationTime": 1800, "LifeRegenerationMaxCount": 5, "Ranks": [{"Identifier": "Bronze", "Prizes": [
            {"RankFrom": 1, "RankTo": 1, "Reward": [{"Type": "Coin", "Amount": 1}]},
            {"RankFrom": 2, "RankTo": 3, "Reward": [{"Type": "Coin", "Amount": 2}]},
            {"RankFrom": 4, "RankTo": 10, "Reward": [{"Type": "Coin", "Amount": 4}, {"Type": "TicketBronze", "Amount": 1}]},
            {"RankFrom": 11, "RankTo": 20, "Reward": [{"Type": "Coin", "Amount": 11}]}]},
            {"Identifier": "Silver", "Prizes": [{"RankFrom": 2, "RankTo": 5, "Reward": [{"Type": "Coin", "Amount": 9}]}]}]})");
    }

    /// Six foreign rows ahead of the player, who is seventh, in a Bronze tournament whose result is ready.
    static void InstallSeventhPlaceResult(std::int64_t tournamentId = 10000003)
    {
        // The player's 100 points lie below the others' 1000 to 6000, so sorting puts this entry
        // seventh although it is added first.
        std::vector<Entry> entries{Mine({100})};
        for (int i = 1; i <= 6; ++i)
            entries.push_back(Other(fmt::format("device-{}", i), {{0, 1000 * i}}));
        // Joining closed 300 seconds ago and the end is now, so the result is ready. Presented
        // lets a claim through, while PreviouslyPresented makes it refuse.
        Install(entries, tournamentId, 0, -300, TournamentCloudManager::PresentResult::Presented);
    }
};

TEST_F(TournamentManagerTest, DotsOpenOneAfterAnotherAndKeepWithinTheSix)
{
    BootOnline();
    // Dots 0, 1 and 3 have points. Unlocking follows the unbroken run from dot 0, so dot 2 is the
    // highest open one, and the points on dot 3 open nothing past the gap.
    Install({Mine({1200, 800, 0, 950, 0, 0})});
    EXPECT_EQ(Tournaments()->GetHighestUnlockedLevel(), 2);
    EXPECT_TRUE(Tournaments()->IsDotCompleted(3));
    EXPECT_EQ(Tournaments()->GetScoreForDot(0), 1200);
    // A full run of six would lead to index 6, but the last dot is 5, so the answer stops there.
    Install({Mine({1, 1, 1, 1, 1, 1})});
    EXPECT_EQ(Tournaments()->GetHighestUnlockedLevel(), 5);
    Install({});
    EXPECT_EQ(Tournaments()->GetHighestUnlockedLevel(), 0);

    // Ids out of range are clamped to the nearest end, -3 to 0 and 9 to 5, so the caller still
    // gets a level.
    EXPECT_EQ(Tournaments()->GetLevelFromDotId(-3).Index(), 0);
    EXPECT_EQ(Tournaments()->GetLevelFromDotId(9).Index(), 5);
    EXPECT_EQ(Tournaments()->GetLevelFromDotId(9).Map(), map::MapIdentifier::Tournament);
}

TEST_F(TournamentManagerTest, ATournamentLevelReadsItsPointsAndStarsFromTheBackendState)
{
    BootOnline();
    const Ref<TournamentLevelDatabase> database = Tournaments()->GetLevelDatabase();
    ASSERT_TRUE(database);
    // Six groups take turns, so period 6 starts again at group 0. A negative period also gives
    // group 0, where counting backwards would give 5. The group comes first in the index path,
    // ahead of the level's own index.
    for (const auto& [period, group] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {5, 5}, {6, 0}, {-1, 0}})
    {
        const level::LevelProxy level = database->GetTournamentLevel(2, period);
        ASSERT_EQ(level.IndexPath().size(), 2u);
        EXPECT_EQ(level.IndexPath()[0], group) << period;
        EXPECT_EQ(level.Index(), 2);
        EXPECT_EQ(level.HumanNumber(), 3);
    }

    // Period 7 plays the second group, whose first dot is the second new level.
    Install({Mine({12000})});
    const level::LevelProxy first = Tournaments()->GetLevelFromDotId(0);
    EXPECT_EQ(first.LevelAssetName(), "Tournament2");
    EXPECT_EQ(first.Points(), 12000);
    EXPECT_EQ(first.Stars(), 2);
    EXPECT_EQ(first.ReadLevelData(), first.ReadLevelData());
    EXPECT_EQ(first.GetLevelData(true), nullptr) << "nothing is stored for a tournament level";
    // Points come from the installed entry and not from stored progress, so saving a better
    // session here leaves the 12000 in place.
    first.SaveSessionAccomplishment(30000);
    EXPECT_EQ(first.Points(), 12000);
    EXPECT_TRUE(first.IsUnlocked());
    EXPECT_FALSE(Tournaments()->GetLevelFromDotId(2).IsUnlocked());
}

TEST_F(TournamentManagerTest, TheSetupFallsBackOnItsFirstRankAndKnowsNoTierBeyondItsList)
{
    BootOnline();
    const Ref<TournamentSetup>& setup = TournamentSetup::Instance();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->GetRankSetup(TournamentRank::Gold)->ticketItem, InventoryItem::TicketGold);
    // A rank without a setup gets the first one in the list; comparing addresses shows that it is
    // that very element.
    EXPECT_EQ(setup->GetRankSetup(TournamentRank::None), &setup->ranks.front());
    EXPECT_EQ(setup->GetRankSetup(TournamentRank::Silver)->displayName, "Silver");
    EXPECT_EQ(setup->tutorialSteps.size(), 3u);
    ASSERT_EQ(setup->debriefingMessages.size(), 4u);
    // The four messages have indexes 0 to 3. Outside that range the result is null and not a
    // clamped message, so a caller has to check it.
    EXPECT_EQ(setup->GetDebriefingMessage(3), &setup->debriefingMessages[3]);
    EXPECT_EQ(setup->GetDebriefingMessage(-1), nullptr);
    EXPECT_EQ(setup->GetDebriefingMessage(4), nullptr);

    // A database without groups has no level to give.
    EXPECT_FALSE(New<TournamentLevelDatabase>()->GetTournamentLevel(0, 3).IsValid());
}

TEST_F(TournamentManagerTest, ThePrizeIsTheLastBandThatStartsAtThePosition)
{
    ConfigureBands();
    BootOnline();
    // Only the start of a band counts. Position 3 is past the band from 2 and before the one from
    // 4, so it pays 2 coins. Position 250 is far beyond the last RankTo of 20 and still gets that
    // band's 11.
    for (const auto& [position, coins] : std::vector<std::pair<int, int>>{{1, 1}, {3, 2}, {7, 4}, {250, 11}})
    {
        const auto prize = Tournaments()->GetPrizeForRankAndPosition(TournamentRank::Bronze, position);
        ASSERT_TRUE(prize) << position;
        EXPECT_EQ(prize->prize.rewards.front().amount, coins) << position;
    }
    // The tier is the band's index from 0: position 7 falls in the third band, hence 2.
    EXPECT_EQ(Tournaments()->GetPrizeForRankAndPosition(TournamentRank::Bronze, 7)->tier, 2);
    EXPECT_FALSE(Tournaments()->GetPrizeForRankAndPosition(TournamentRank::Silver, 1));
    EXPECT_FALSE(Tournaments()->GetPrizeForRankAndPosition(TournamentRank::Gold, 1));
    EXPECT_FALSE(Tournaments()->GetRewardsForTournamentRank(TournamentRank::None));
}

TEST_F(TournamentManagerTest, AClaimPaysTheBandOfTheFinalPositionOnceAndStartsAfresh)
{
    ConfigureBands();
    BootOnline();
    std::vector<std::pair<int, int>> ended;
    // The handlers capture locals by reference and are added before the claim, so that they see
    // the events it raises. The second number of a pair is 1 when the event's context is the
    // manager.
    board::GameEventManager::Instance()->OnGameEvent.Subscribe([&ended](const board::GameEvent& event) {
        if (event.type == board::GameEventType::TournamentEnded)
            ended.emplace_back(event.value, Is<TournamentManager>(event.context.GetOr<Ref<Object>>(nullptr)));
    });
    std::vector<player_state::ItemChangeInfo> changes;
    player_state::InventoryManager::Instance()->InventoryChanged.Subscribe(
        [&changes](const player_state::ItemChangeInfo& change) { changes.push_back(change); });
    int resets = 0;
    Tournaments()->WasReset.Subscribe([&resets] { ++resets; });
    // A score still waiting to be sent belongs to the tournament that is ending, so the claim has
    // to drop it or it would carry over into the next one.
    Tournaments()->SetPersistedUnsubmittedScore(LocalScore{.leaderboard = 0, .score = 50});
    const int coins = Amount(InventoryItem::Coin);

    InstallSeventhPlaceResult();
    ASSERT_TRUE(Cloud().IsTournamentResultReady());
    std::optional<TournamentManager::Prize> prize;
    ASSERT_TRUE(Tournaments()->TryClaimRewardAndAddToInventory(prize));
    ASSERT_TRUE(prize);
    // Seventh place pays its own band alone, 4 coins and a ticket, without the 1 and 2 coins of
    // the better bands. Those two items are the two inventory changes counted below.
    EXPECT_EQ(prize->tier, 2);
    EXPECT_EQ(Amount(InventoryItem::Coin), coins + 4);
    EXPECT_EQ(Amount(InventoryItem::TicketBronze), 1);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].productOrCause, "tournamentReward");
    EXPECT_EQ(ended, (std::vector<std::pair<int, int>>{{1, true}}));
    EXPECT_FALSE(Cloud().TournamentValid());
    EXPECT_FALSE(Tournaments()->PersistedUnsubmittedScore());
    EXPECT_EQ(resets, 1);

    // A Silver player in first place finds no band: nothing is paid, and the tournament still ends.
    Install({Mine({5000})}, 20000003, 0, -300, TournamentCloudManager::PresentResult::Presented);
    // The call returns true although nothing is paid, because the claim was carried out. prize
    // still holds the Bronze prize from above, so finding it empty shows that the claim clears its
    // output.
    ASSERT_TRUE(Tournaments()->TryClaimRewardAndAddToInventory(prize));
    EXPECT_FALSE(prize);
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_FALSE(Cloud().TournamentValid());
}

TEST_F(TournamentManagerTest, AResultPresentedBeforeIsNotClaimedAgain)
{
    ConfigureBands();
    BootOnline();
    // Alone in the standings the player is first, which is worth 1 coin in Bronze. An unchanged
    // amount therefore means that the claim was refused, not that no band matched.
    Install({Mine({100})}, 10000003, 0, -300, TournamentCloudManager::PresentResult::PreviouslyPresented);
    ASSERT_TRUE(Cloud().IsTournamentResultReady());
    const int coins = Amount(InventoryItem::Coin);
    std::optional<TournamentManager::Prize> prize;
    EXPECT_FALSE(Tournaments()->TryClaimRewardAndAddToInventory(prize));
    EXPECT_FALSE(prize);
    EXPECT_EQ(Amount(InventoryItem::Coin), coins);
    EXPECT_TRUE(Cloud().TournamentJoined());
}

TEST_F(TournamentManagerTest, TheShopOpensOnTheHighestRankWithATicketElseTheHighestUnlocked)
{
    BootOnline();
    const auto inventory = player_state::InventoryManager::Instance().Lock();
    EXPECT_EQ(Tournaments()->GetHighestAvailableTournament(), TournamentRank::Bronze);
    UnlockUpTo(20);
    EXPECT_TRUE(Tournaments()->IsTournamentRankUnlocked(TournamentRank::Gold));
    EXPECT_EQ(Tournaments()->GetHighestAvailableTournament(), TournamentRank::Gold);
    // A held ticket outweighs a higher unlocked rank, so one Bronze ticket moves the answer from
    // Gold down to Bronze. Among held tickets the highest rank wins, so the Silver ones move it up
    // again.
    Tournaments()->AddTicketsToUser(TournamentRank::Bronze, 1, "test");
    EXPECT_EQ(Tournaments()->GetHighestAvailableTournament(), TournamentRank::Bronze);
    Tournaments()->AddTicketsToUser(TournamentRank::Silver, 2, "test");
    EXPECT_EQ(Tournaments()->GetHighestAvailableTournament(), TournamentRank::Silver);

    // A rank without a ticket item counts none and changes nothing.
    Tournaments()->AddTicketsToUser(TournamentRank::None, 5, "test");
    Tournaments()->RemoveTicketFromUser(5, TournamentRank::Silver, "test");
    EXPECT_EQ(Tournaments()->SilverTickets(), 2) << "the inventory takes nothing when fewer are held";
    EXPECT_EQ(Tournaments()->GetTicketsForRank(TournamentRank::None), 0);
    EXPECT_EQ(Tournaments()->LevelNrRequiredForTournament(TournamentRank::None), std::numeric_limits<int>::max());
    EXPECT_FALSE(Tournaments()->IsTournamentRankUnlocked(TournamentRank::None));
}

TEST_F(TournamentManagerTest, TheTimeLeftReadsInDaysOrAsAClock)
{
    BootOnline();
    EXPECT_EQ(Tournaments()->GetTimeRemainingForTournamentAsString(), "00:00:00");
    // Long times are cut to whole days: 26 hours give 1 and 49 hours give 2. Shorter ones read as
    // a clock, so 18189 seconds are 05:03:09, and a time already past stays at zero.
    for (const auto& [seconds, text] : std::vector<std::pair<int, std::string>>{
             {26 * 3600, "1 day"}, {49 * 3600, "2 days"}, {5 * 3600 + 3 * 60 + 9, "05:03:09"}, {-20, "00:00:00"}})
    {
        Install({Mine({100})}, 10000007, seconds, seconds);
        EXPECT_EQ(Tournaments()->GetTimeRemainingForTournamentAsString(), text) << seconds;
    }
    // Not joined, the period's tournament is no active one.
    Install({}, 0, 5000, 5000);
    EXPECT_EQ(Tournaments()->GetTimeRemainingForTournamentAsString(), "00:00:00");
}

TEST_F(TournamentManagerTest, APlayerWhoAsksIsRemindedWhenTheNextTournamentOpens)
{
    BootOnline();
    // Joining closed ten seconds ago and the period has ten minutes to run, so there is a next
    // opening to wait for.
    Install({}, 0, 600, -10);
    EXPECT_FALSE(Tournaments()->UserWillBeNotifiedWhenTournamentIsJoinable());
    const auto scheduler = Built<device::local_notifications::IScheduler>();
    EXPECT_FALSE(scheduler->Contains("tournamentJoinable"));
    Tournaments()->NotifyUserWhenTournamentIsJoinable();
    EXPECT_TRUE(Tournaments()->UserWillBeNotifiedWhenTournamentIsJoinable());
    EXPECT_TRUE(scheduler->Contains("tournamentJoinable"));
}

TEST_F(TournamentManagerTest, TheNextPlayerToBeatIsTheLowestAhead)
{
    BootOnline();
    EXPECT_FALSE(Tournaments()->FindNextPlayerToBeatInfo());
    // The entries are out of order on purpose of the check: device-a and device-b are both ahead
    // of 1500, and 2000 is the nearer score. device-c is behind and does not count.
    Install(
        {Other("device-a", {{0, 3000}}), Mine({1500}), Other("device-b", {{0, 2000}}), Other("device-c", {{0, 10}})});
    ASSERT_TRUE(Tournaments()->FindNextPlayerToBeatInfo());
    EXPECT_EQ(Tournaments()->FindNextPlayerToBeatInfo()->deviceId, "device-b");
    EXPECT_EQ(Tournaments()->GetTotalScoreForTournament(), L::FormatNumber(1500));
    Install({Mine({5000}), Other("device-a", {{0, 3000}})});
    EXPECT_FALSE(Tournaments()->FindNextPlayerToBeatInfo());
}

TEST_F(TournamentManagerTest, ALifeIsSpentOnlyWhenHeldAndNotWhileLivesAreUnlimited)
{
    BootOnline();
    ASSERT_EQ(Tournaments()->Lives(), 5);
    EXPECT_EQ(Tournaments()->GetSecondsUntilLifeHasRegenerated(), 0);
    // Six uses against five lives: the last finds none and must leave the count at 0, not -1.
    for (int i = 0; i < 6; ++i)
        Tournaments()->UseLife();
    EXPECT_EQ(Tournaments()->Lives(), 0);
    EXPECT_EQ(Amount(InventoryItem::Life), 5) << "the main game's lives are not touched";
    // A lower limit rather than an exact number, since time may have passed since regeneration
    // began.
    EXPECT_GT(Tournaments()->GetSecondsUntilLifeHasRegenerated(), 1700);

    player_state::InventoryManager::Instance()->Add(InventoryItem::UnlimitedLives, 600, "test");
    StepSeconds(1);
    ASSERT_TRUE(Tournaments()->HasUnlimitedLives());
    const int lives = Tournaments()->Lives();
    Tournaments()->UseLife();
    EXPECT_EQ(Tournaments()->Lives(), lives);
}

TEST_F(TournamentManagerTest, UnlockingGrantsThreeBronzeTicketsOnce)
{
    // Each part runs in a process of its own, so the second starts without the first one's objects
    // in memory and can know of the grant only from what was stored.
    RunInOwnProcess([this] {
        BootOnline();
        EXPECT_FALSE(Tournaments()->ShouldShowPopup());
        UnlockUpTo(8);
        ASSERT_TRUE(Tournaments()->ShouldShowPopup());
        std::vector<player_state::ItemChangeInfo> changes;
        player_state::InventoryManager::Instance()->InventoryChanged.Subscribe(
            [&changes](const player_state::ItemChangeInfo& change) { changes.push_back(change); });
        // Granted before the view shows, so that a kill while it shows cannot offer them twice.
        const Ref<Fiber> showing = Run(Tournaments()->ShowPopupMessage());
        // After two steps the routine is still waiting on the view, yet the tickets are already
        // there, so the grant does not depend on the popup being closed.
        Step(2);
        EXPECT_FALSE(showing->IsTerminated());
        EXPECT_EQ(Tournaments()->BronzeTickets(), 3);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].productOrCause, "tournamentsUnlocked");
        EXPECT_FALSE(Tournaments()->ShouldShowPopup());
        Engine::Shutdown();
    });
    RunInOwnProcess([this] {
        BootOnline();
        EXPECT_FALSE(Tournaments()->ShouldShowPopup());
        // Still 3 and not 6, as the second start grants nothing more.
        EXPECT_EQ(Tournaments()->BronzeTickets(), 3);
    });
}

// The merge acts as a logical or of the two flags: the other state can set the unlock but never
// clear it. It works on plain state values, so no game is booted.
TEST(TournamentManagerState, AMergeNeverTakesTheUnlockBack)
{
    for (const auto& [local, other, merged] : std::vector<std::tuple<int, int, int>>{{0, 1, 1}, {1, 0, 1}, {0, 0, 0}})
    {
        TournamentManager::PersistableState state;
        state.tournamentUnlocked = local;
        TournamentManager::PersistableState newest;
        newest.tournamentUnlocked = other;
        state.MergeFromOther(newest, nullptr);
        EXPECT_EQ(state.tournamentUnlocked, merged);
    }
}

} // namespace
} // namespace fizzmere::events

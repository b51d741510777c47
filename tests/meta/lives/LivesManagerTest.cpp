/*
 * Checks how lives are spent, grow back, become unlimited for a while and depend on the login, and
 * when the popups about them may show. State that must survive a restart is written by a game
 * booted in its own process; the test then skips time and boots again on what was saved. Lives,
 * the unlimited item and its timer are read through the services built for the running game.
 */
#include "meta/lives/LivesManager.h"

#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "map/popups/MapPopupManager.h"
#include "meta/lives/SendLivesAtStartManager.h"
#include "player_state/inventory/RegenerationItemService.h"
#include "player_state/timers/Timer.h"
#include "popups/lives/LivesPanels.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/FixedConfigGetter.h"
#include "tests/support/OnePopupAlone.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingAnalytics.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {
namespace {

using namespace player_state;
using runtime::VelmoraPlayerPrefs;

class LivesTest : public OnlineGameTest
{
protected:
    LivesTest()
    {
        // The tests' numbers follow from these: one life per 1800 seconds, 600 seconds of
        // unlimited lives per item, and room for 5 lives, or 8 when logged in.
        OverrideConfiguration("LivesConfig", R"({"LifeRegenerationTime": 1800, "InfiniteLivesDurationInSeconds": 600,
                                                 "NotLoggedInMaxlives": 5, "LoggedInMaxlives": 8})");
    }

    static Ref<LivesManager> Lives() { return Cast<LivesManager>(Built<ILivesManager>()); }
    static Ref<IInventoryService> Inventory() { return Built<IInventoryService>(); }
    static int Count() { return Inventory()->GetAmount("Life"); }
    static int Maximum() { return Built<IRegenerationItemService>()->GetMaxItems("Life"); }
};

TEST_F(LivesTest, LivesGrowBackWhileTheGameIsClosed)
{
    // The first session runs in a process of its own, so nothing it held in memory can reach the
    // second boot; only saved data can.
    RunInOwnProcess([] {
        BootGame();
        EXPECT_EQ(Count(), 5);
        // Six attempts meet five lives, so the last finds none left.
        for (int attempt = 0; attempt < 6; ++attempt)
            Lives()->UseLifeIfNotUnlimited("");
        EXPECT_TRUE(Lives()->IsOutOfLives());
        VelmoraPlayerPrefs::WriteNow();
    });
    // 5800 seconds are three full lives of 1800 (5400) and 400 towards the fourth, which leaves
    // 1400 to wait.
    Time::Skip(5800);
    BootGame();
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    ASSERT_TRUE(StepUntil([] { return Count() > 0; }, 2));
    EXPECT_EQ(Count(), 3);
    EXPECT_NEAR(Lives()->GetRegenerationTimeLeft(), 1400, 2);
    // Lives that grew back must not be reported as items received.
    EXPECT_THAT(analytics->Names(), testing::Not(testing::Contains("itemsReceived")));
}

TEST_F(LivesTest, ALifeTakenIsOnDiskAtOnce)
{
    RunInOwnProcess([] {
        BootGame();
        // Unlike the test above, nothing here asks for the preferences to be written. Taking the
        // life must save by itself, or a player could get it back by killing the game.
        Lives()->UseLifeIfNotUnlimited("");
    });
    BootGame();
    EXPECT_EQ(Count(), 4);
}

TEST_F(LivesTest, UnlimitedLivesAddUpSurviveARestartAndEndOnce)
{
    RunInOwnProcess([] {
        BootGame();
        const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
        Lives()->UseLifeIfNotUnlimited("");
        Lives()->OnGameItemBought("UnlimitedLives");
        // The bought item gives 600 seconds and the gift 3600, and they add up to 4200 instead of
        // the later one replacing the first.
        Inventory()->Add("UnlimitedLives", 3600, "Gift");
        EXPECT_EQ(Built<ITimeTracker>()->GetTimeLeftInSeconds("UnlimitedLives_TimeStamp"), 4200);
        EXPECT_EQ(analytics->Last("unlimitedItemActivated").Get("TotalTimeUnlimited"), Any(4200));
        // The item turns into time at once and is not kept in stock.
        EXPECT_EQ(Inventory()->GetAmount("UnlimitedLives"), 0);

        Lives()->UseLifeIfNotUnlimited("");
        // One life was spent before the unlimited time began, so a count of 5 shows that it was
        // filled up and that the second use cost nothing.
        EXPECT_EQ(Count(), 5);
        VelmoraPlayerPrefs::WriteNow();
    });
    // 4190 of the 4200 seconds pass while the game is closed. About 10 remain at boot, and the 13
    // seconds stepped below run past the end.
    Time::Skip(4190);
    BootGame();
    EXPECT_TRUE(Lives()->HasUnlimitedLives());
    int changes = 0;
    Lives()->UnlimitedLivesChanged.Subscribe([&] { ++changes; });
    StepSeconds(13);
    EXPECT_FALSE(Lives()->HasUnlimitedLives());
    EXPECT_EQ(changes, 1);

    // An amount of -1 grants one item's configured duration, 600 seconds, and leaves no negative
    // stock behind.
    Inventory()->Set("UnlimitedLives", -1, "Gift");
    EXPECT_EQ(Lives()->GetTimeLeftForInfiniteLives(), 600);
    EXPECT_EQ(Inventory()->GetAmount("UnlimitedLives"), 0);
}

TEST_F(LivesTest, LoggingInRaisesTheMaximumAndFillsUpOnlyOnce)
{
    // The stored maximum is set before the boot and differs from both configured ones, so the 9
    // read below can only come from it. The login then replaces it with 8.
    VelmoraPlayerPrefs::SetSignedString("LastKnownMaxLives", "9");
    BootOnline();
    EXPECT_EQ(Maximum(), 9);

    ASSERT_TRUE(LogIn());
    StepSeconds(1);
    EXPECT_EQ(Maximum(), 8);
    EXPECT_EQ(Count(), 8);

    RunToEnd(TheAccount()->DoLogout(New<EnumeratorResult<bool>>()));
    Lives()->UseLifeIfNotUnlimited("");
    EXPECT_EQ(Count(), 7);
    // Logged out, the 7 lives are above the maximum of 5, so no regeneration runs.
    EXPECT_EQ(Lives()->GetRegenerationTimeLeft(), 0);

    ASSERT_TRUE(LogIn());
    // The second login raises the maximum to 8 again but gives no lives. The missing one has to
    // grow back, so the timer runs.
    EXPECT_EQ(Count(), 7);
    EXPECT_GT(Lives()->GetRegenerationTimeLeft(), 0);
}

TEST_F(LivesTest, UnlimitedLivesAreOfferedOnlyToThoseWithout)
{
    BootGame();
    map::PopupFlow flow(Lives(), {});
    Lives()->TryShowPopup(-1, flow);
    Lives()->OnGameItemBought("UnlimitedLives");
    Lives()->TryShowPopup(-1, flow);
    // The first call adds the offer. The second comes after the purchase and adds nothing, so the
    // count stays at one.
    EXPECT_EQ(flow.NumberOfPopups(), 1);
}

TEST_F(LivesTest, TheMapShowsTheUnlimitedLivesOffer)
{
    // The section is given again in full with the required level at 1, before the boot, so that a
    // new player qualifies for the offer.
    OverrideConfiguration("LivesConfig", R"({"LifeRegenerationTime": 1800, "InfiniteLivesDurationInSeconds": 600,
                                             "NotLoggedInMaxlives": 5, "LoggedInMaxlives": 8,
                                             "LevelRequiredForInfiniteLivesPopup": 1})");
    BootGame();
    StepSeconds(2);
    const auto fiber = New<Fiber>();
    fiber->Start(map::MapPopupManager::Instance()->Run(
        New<OnePopupAlone>("LivesManager", map::PopupLocation::PreProgress), false, -1));
    EXPECT_TRUE(StepUntil(
        [] { return static_cast<bool>(ui::UIViewManager::Instance()->FindView<popups::UnlimitedLivesView>()); }, 2));
}

TEST_F(LivesTest, SendingLivesWaitsForItsIntervalAcrossRestarts)
{
    const auto config = New<FixedConfigGetter<LivesConfig>>();
    // Without a configured interval the answer is no. With one set and no timer started yet, it is
    // yes.
    EXPECT_FALSE(New<SendLivesAtStartManager>(config)->CanShowSendLivesAtStart());
    config->section.minSecondsBetweenShowSendLivesAtStart = 60;
    EXPECT_TRUE(New<SendLivesAtStartManager>(config)->CanShowSendLivesAtStart());

    // A new manager is built for each check, so the time of the last showing has to come from
    // saved data and not from a member.
    New<SendLivesAtStartManager>(config)->ResetTimer();
    Time::Skip(60);
    // Exactly 60 seconds are not enough: the interval must be exceeded, which happens at 61.
    EXPECT_FALSE(New<SendLivesAtStartManager>(config)->CanShowSendLivesAtStart());
    Time::Skip(1);
    EXPECT_TRUE(New<SendLivesAtStartManager>(config)->CanShowSendLivesAtStart());
}

} // namespace
} // namespace fizzmere::meta

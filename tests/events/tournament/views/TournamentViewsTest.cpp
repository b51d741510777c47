/*
 * Opens the tournament views in a running game and checks what they display and what a press sets
 * off. The backend state is put in place before a view that depends on it is shown; the test then
 * taps a path or sends a message, steps time until the effect arrives and reads labels by object
 * name. Effects outside the view are followed too, such as backend calls, tickets, notifications
 * and event subscriptions.
 */
#include "core/text/Text.h"
#include "device/local_notifications/IScheduler.h"
#include "engine/render/Screen.h"
#include "events/leaderboards/LocalScore.h"
#include "events/tournament/views/TournamentInfoView.h"
#include "events/tournament/views/TournamentLeaderboardView.h"
#include "events/tournament/views/TournamentMapView.h"
#include "events/tournament/views/TournamentNoticeViews.h"
#include "events/tournament/views/TournamentRewardItem.h"
#include "events/tournament/views/TournamentSelectView.h"
#include "events/tournament/views/TournamentTutorialView.h"
#include "events/tournament/views/TournamentViewButtons.h"
#include "map/MainMapView.h"
#include "meta/notifications/NotificationManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/lives/NoMoreLivesView.h"
#include "tests/events/tournament/TournamentTest.h"
#include "tests/support/ReadableTexts.h"
#include "tests/support/ViewTest.h"
#include "tools/drive/TextLayout.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

namespace fizzmere::events {
namespace {

using ui::UIViewManager;

class TournamentViewsTest : public TournamentTest
{
protected:
    template <class T>
    static Ref<ui::UIViewStateGeneric<T>> Show(ui::ViewParameters parameters = {})
    {
        // Settling lets the opening finish, so a test can read labels or press buttons at once.
        // The returned state can still be asked for HasClosed and ClosedWith after the view has
        // closed.
        const auto shown = UIViewManager::Instance()->ShowView<T>(std::move(parameters));
        SettleViews();
        return shown;
    }

    /// "A/B" is a B below an A.
    static Weak<SceneObject> Find(const ui::UIView& view, std::string_view path)
    {
        // Each name is looked up anywhere below the previous one, so a path may leave out objects
        // in between. Every name must exist, since the next step goes through the object just
        // found.
        Weak<SceneObject> found = view.Owner();
        for (const std::string& name : Split(std::string(path), '/'))
            found = found->FindDescendant(name);
        return found;
    }

    static std::string TextOf(const ui::UIView& view, std::string_view path)
    {
        // Inactive labels are included, so text can be read from a part of the view that is
        // hidden.
        return Find(view, path)->GetComponentInChildren<ui::UILabel>(Inactive::Include)->Text();
    }

    static bool IsShown(const ui::UIView& view, std::string_view path)
    {
        // The parents count as well: Closed/NotifyMe is not shown while Closed itself is inactive.
        return Find(view, path)->IsActiveInHierarchy();
    }

    /// The select item of a rank, which the view holds in a slot of that name.
    static Weak<SceneObject> ItemOf(const TournamentSelectView& view, std::string_view rank)
    {
        return view.Owner()->FindDescendant(rank)->GetComponentInChildren<TournamentSelectItem>()->Owner();
    }

    /// A running tournament that the player has joined, with no tournament life left.
    void BootJoinedWithNoLifeLeft()
    {
        BootOnline();
        UnlockUpTo(8);
        // An entry without points makes the player joined and leaves dot 0 as the one to play. The
        // lives are emptied last, because booting fills them.
        Cloud().UpdateTournamentState({Mine({})}, std::nullopt, 1, 10000001, 1500, 1200, Clock::UtcNow(),
                                      TournamentCloudManager::PresentResult::Unknown);
        player_state::InventoryManager::Instance()->SetAmount("TournamentLife", 0, {});
    }
};

TEST_F(TournamentViewsTest, BetweenTheCloseAndTheEndTheSelectionCountsDownAndOffersToNotify)
{
    BootOnline();
    // Not joined, joining closed ten seconds ago, the end five hours away.
    Cloud().UpdateTournamentState({}, std::nullopt, 7, 0, 5 * 3600 + 3 * 60 + 10, -10, Clock::UtcNow(),
                                  TournamentCloudManager::PresentResult::Unknown);
    const auto select = Show<TournamentSelectView>();
    const TournamentSelectView& view = *select->View();
    // Time runs on while the view settles, so the label is already below the 5:03:10 that was
    // installed.
    EXPECT_EQ(TextOf(view, "Timer"), "05:03:09");
    EXPECT_FALSE(IsShown(view, "Open"));
    EXPECT_TRUE(IsShown(view, "Closed/NotifyMe"));
    EXPECT_FALSE(IsShown(view, "Closed/Notified"));

    Tap("TournamentSelectView/Closed/NotifyMe/Button");
    StepSeconds(1);
    EXPECT_TRUE(IsShown(view, "Closed/Notified"));
    EXPECT_FALSE(IsShown(view, "Closed/NotifyMe"));
    // The id comes from the notification manager, so the check ties the scheduled reminder to the
    // type and not to a fixed text.
    const auto joinable = meta::NotificationManager::Instance()->GetNotificationInfo(
        meta::NotificationManager::NotificationType::TournamentJoinable);
    ASSERT_TRUE(joinable);
    EXPECT_TRUE(Built<device::local_notifications::IScheduler>()->Contains(joinable->notificationID));
}

TEST_F(TournamentViewsTest, TheCountdownReadsInDaysOrAsAClockAndNoughtWithoutAState)
{
    BootOnline();
    EXPECT_EQ(TournamentSelectView::TimeToEnd(), "00:00:00");
    // The tournament id is 0, so the player has not joined, yet the time is given. This countdown
    // follows the period, while the manager's own text stays at zero until a tournament is joined.
    for (const auto& [seconds, text] : {std::pair{26 * 3600, "1 day"}, {49 * 3600, "2 days"}, {59, "00:00:59"}})
    {
        Cloud().UpdateTournamentState({}, std::nullopt, 7, 0, seconds, seconds, Clock::UtcNow(),
                                      TournamentCloudManager::PresentResult::Unknown);
        EXPECT_EQ(TournamentSelectView::TimeToEnd(), text) << seconds;
    }
}

TEST_F(TournamentViewsTest, ADoubleJoinClickJoinsOnceAndALockedRankShowsWhatUnlocksIt)
{
    BootOnline();
    UnlockUpTo(8);
    // With two tickets a second join could be paid for as well, so the one left at the end shows
    // that just one was taken.
    player_state::InventoryManager::Instance()->SetAmount("TicketBronze", 2, {});
    Cloud().UpdateTournamentState({}, std::nullopt, 1, 0, 1500, 1200, Clock::UtcNow(),
                                  TournamentCloudManager::PresentResult::Unknown);
    const auto select = Show<TournamentSelectView>();
    const TournamentSelectView& view = *select->View();
    EXPECT_TRUE(IsShown(*select->View(), "RankBronze/Join"));
    EXPECT_EQ(TextOf(view, "RankGold/Locked/Until"), "Until level 20");

    // Pressing a locked rank opens a view that names what unlocks it. That view is closed again
    // before the test goes on with the selection.
    ItemOf(view, "RankGold")->SendMessage("JoinButtonClicked");
    SettleViews();
    const Weak<TournamentLockedView> locked = UIViewManager::Instance()->FindView<TournamentLockedView>();
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->RankToUnlockNext(), TournamentRank::Gold);
    EXPECT_EQ(TextOf(*locked, "Unlock"), "Complete level 20");
    locked->Close(0);
    SettleViews();

    backend.ClearCalls();
    // Both clicks arrive before any step, while the first join is still under way. The second has
    // to be ignored, or the backend would get two calls.
    ItemOf(view, "RankBronze")->SendMessage("JoinButtonClicked");
    ItemOf(view, "RankBronze")->SendMessage("JoinButtonClicked");
    ASSERT_TRUE(StepUntil([&] { return select->HasClosed(); }, 20));
    EXPECT_TRUE(select->ClosedWith(TournamentSelectView::CloseType::Joined));
    EXPECT_EQ(backend.Calls("/game/v1/tournament/join").size(), 1u);
    EXPECT_EQ(Amount("TicketBronze"), 1);
    EXPECT_EQ(Tournaments()->GetCurrentRank(), TournamentRank::Bronze);
}

TEST_F(TournamentViewsTest, ThePrizesListEachBandOfTheChosenRank)
{
    // A band of one position reads as a single number. rankTo is written first because designated
    // initializers must follow the order in which the members are declared.
    for (const auto& [from, to, text] : {std::tuple{1, 1, "1"}, {4, 10, "4-10"}, {11, 50, "11-50"}})
        EXPECT_EQ(TournamentRewardItem::PositionsText({.rankTo = to, .rankFrom = from}), text);

    BootOnline();
    const auto info = Show<TournamentInfoView>({Any(TournamentRank::Silver)});
    const TournamentInfoView& view = *info->View();
    // Rows are named from 0, so RewardRow1 is the second band, 2 to 3, and RewardRow3 the last of
    // four.
    ASSERT_EQ(view.Rows().size(), 4u);
    EXPECT_EQ(view.Rows()[3]->Owner()->Name(), "RewardRow3");
    EXPECT_EQ(TextOf(view, "RewardRow1/Positions"), "2-3");
    EXPECT_EQ(TextOf(view, "RankTitle"), "Silver Prizes");
    EXPECT_EQ(TextOf(view, "Contestants"), "10 Contestants");

    Tap("TournamentInfoView/Gold/TournamentRankSelectButton");
    SettleViews();
    EXPECT_EQ(view.SelectedRank(), TournamentRank::Gold);
    EXPECT_EQ(TextOf(view, "RankTitle"), "Gold Prizes");
    // Still four after the change of rank, as the new rows take the place of the old; adding to
    // them would give eight.
    EXPECT_EQ(view.Rows().size(), 4u);
}

TEST_F(TournamentViewsTest, StandingsCentreOnThePlayerAndForgetARowThatIsGone)
{
    BootOnline();
    std::vector<Entry> entries;
    // The others have 1000 to 9000 points against the player's 500, so the player is tenth and the
    // list has to move to show that row.
    for (int i = 1; i <= 9; ++i)
        entries.push_back(Other(fmt::format("standin-device-{}", i), {{0, 1000 * i}}));
    entries.push_back(Mine({500}));
    Install(entries);

    auto standings = Show<TournamentLeaderboardView>();
    const Weak<TournamentLeaderboardView> view = standings->View();
    ASSERT_TRUE(view->PlayerItem());
    EXPECT_TRUE(view->PlayerItem()->IsMe());
    EXPECT_GT(view->FocusPosition().y, 0) << "the player is last of ten";
    EXPECT_EQ(TextOf(*view, "Row10/Name"), "You");
    // Entries from Other carry no name, so one is generated. Index 0 of the sorted scores is the
    // device with 9000 points, which is Row1, as these rows count from 1.
    const std::string nameless = TextOf(*view, "Row1/Name");
    EXPECT_FALSE(nameless.empty());
    EXPECT_EQ(nameless, TournamentLeaderboardItem::GetRandomName(Cloud().SortedOverallScores()[0]));
    EXPECT_EQ(TextOf(*view, "Row1/Position"), "#1");
    view->Close(0);
    SettleViews();

    // Shown again from the pool, after the player's row has left the standings.
    entries.pop_back();
    Install(entries);
    standings = Show<TournamentLeaderboardView>();
    // The same view object comes back with what it held before. Opening it has to clear the player
    // item and the focus, or it would centre on a row that is gone.
    EXPECT_EQ(standings->View(), view.Lock());
    EXPECT_FALSE(view->PlayerItem());
    EXPECT_EQ(view->FocusPosition(), Vector2(0));
    EXPECT_EQ(view->FocusSize(), Vector2(0));
    EXPECT_EQ(TextOf(*view, "Row1/Name"), nameless) << "a device keeps its generated name";
}

TEST_F(TournamentViewsTest, TheSubmitViewSendsTheWaitingScoreOrOffersARetryThatKeepsIt)
{
    BootOnline();
    UnlockUpTo(8);
    // Joining goes through the backend instead of an installed state, so the later submit is for a
    // tournament that the backend has seen joined.
    const auto joining = Run(Cloud().Join(TournamentCloudManager::Type::Bronze, [](const auto&) {}));
    ASSERT_TRUE(StepUntil([&] { return joining->IsTerminated(); }, 20));
    ASSERT_TRUE(Cloud().TournamentJoined());
    const auto nothing = Show<TournamentSubmitScoreView>();
    EXPECT_TRUE(nothing->ClosedWith(1)) << "nothing waits to be sent";

    const LocalScore waiting{.leaderboard = 0, .score = 900};
    Tournaments()->SetPersistedUnsubmittedScore(waiting);
    // The fault is set for the next submit alone, so the retry can succeed. Until then the score
    // has to stay persisted, as the retry sends it again.
    backend.FailNext("/game/v1/tournament/submit", StandInBackend::Fault::ConnectionError);
    const auto failed = Show<TournamentSubmitScoreView>();
    StepSeconds(3);
    EXPECT_FALSE(failed->HasClosed());
    EXPECT_TRUE(IsShown(*failed->View(), "Retry"));
    EXPECT_FALSE(IsShown(*failed->View(), "Wait"));
    EXPECT_EQ(Tournaments()->PersistedUnsubmittedScore(), waiting);

    // Cleared after the failed attempt, so the single call counted below is the retry's.
    backend.ClearCalls();
    Tap("TournamentSubmitScoreView/Retry/Button");
    ASSERT_TRUE(StepUntil([&] { return failed->HasClosed(); }, 20));
    EXPECT_TRUE(failed->ClosedWith(1));
    EXPECT_EQ(backend.Calls("/game/v1/tournament/submit").size(), 1u);
    EXPECT_FALSE(Tournaments()->PersistedUnsubmittedScore());
    // Leaderboard 0 stands for dot 0, so the 900 points appear there once they are sent.
    EXPECT_EQ(Tournaments()->GetScoreForDot(0), 900);
}

TEST_F(TournamentViewsTest, TheUnlockedViewHandsOutItsTicketsOnTheFirstContinueOnly)
{
    BootOnline();
    int completed = 0;
    const auto unlocked = Show<TournamentUnlockedView>({Any(TournamentUnlockedView::TournamentUnlockedViewParameters{
        player_state::InventoryItem::TicketBronze, {{"TicketBronze", 3}}, [&completed] { ++completed; }})});
    EXPECT_EQ(TextOf(*unlocked->View(), "Received"), "You just received 3 FREE Bronze Tickets!");
    unlocked->View()->Owner()->SendMessage("ContinueClicked");
    unlocked->View()->Owner()->SendMessage("ContinueClicked");
    ASSERT_TRUE(StepUntil([&] { return completed > 0; }, 20));
    // The wait above ends at the first completion. Two more seconds give a second one time to
    // arrive before the count is compared.
    StepSeconds(2);
    EXPECT_TRUE(unlocked->HasClosed());
    EXPECT_EQ(completed, 1);
}

TEST_F(TournamentViewsTest, TheTutorialWaitsForAPressOnEachStepAndThenCloses)
{
    BootOnline();
    const std::vector<TournamentSetup::TutorialStep> steps{{"Your best points on every level count."}, {"Good luck!"}};
    const auto tutorial = Show<TournamentTutorialView>({Any(steps)});
    StepSeconds(1);
    Tap("TournamentTutorialView/Next");
    StepSeconds(1);
    // Two steps need two presses: the first press leads to the second step, and the press there
    // closes the view.
    EXPECT_FALSE(tutorial->HasClosed());
    Tap("TournamentTutorialView/Next");
    ASSERT_TRUE(StepUntil([&] { return tutorial->HasClosed(); }, 5));
}

TEST_F(TournamentViewsTest, TheMapListensOnceWhileItShowsAndOffersLivesWhenNoneIsLeft)
{
    BootJoinedWithNoLifeLeft();
    // Other objects may listen to this event too, so the test compares with the count taken before
    // the map opens.
    const int endListeners = Cloud().TournamentEndedEvent.SubscriberCount();

    UIViewManager::Instance()->FadeAndSwitchView<TournamentMapView>();
    ASSERT_TRUE(StepUntil([] { return bool(UIViewManager::Instance()->FindView<popups::NoMoreLivesView>()); }, 20))
        << "the map opens its first dot, which needs a tournament life";
    const Weak<TournamentMapView> map = UIViewManager::Instance()->FindView<TournamentMapView>();
    EXPECT_EQ(Cloud().TournamentEndedEvent.SubscriberCount(), endListeners + 1);
    EXPECT_EQ(map->Streamer().MapDotClicked.SubscriberCount(), 1);
    EXPECT_TRUE(UIViewManager::Instance()->FindView<TournamentViewButtons>());

    UIViewManager::Instance()->CloseAll({Weak<ui::UIView>(map)});
    // Leaving the map has to undo its subscription. A view can be shown again from the pool, and
    // each showing would otherwise add one more listener.
    TournamentViewButtons::GoToMapView();
    ASSERT_TRUE(StepUntil([] { return bool(UIViewManager::Instance()->FindView<map::MainMapView>()); }, 20));
    SettleViews();
    EXPECT_EQ(Cloud().TournamentEndedEvent.SubscriberCount(), endListeners) << "a hidden map ends nothing";
}

/// Whatever the screen, the map's painting reaches every edge, with no band beyond either end of the map, and the dot
/// that the player is on is in sight: a wide screen shows as much of the map as the main map shows of its own.
TEST_F(TournamentViewsTest, TheMapFillsEveryScreenWithThePlayersDotInSight)
{
    // Without a tournament life the map stays, and offers lives, rather than opening the player's dot.
    BootJoinedWithNoLifeLeft();
    const auto views = UIViewManager::Instance();
    for (const Vector2Int& screen : {Vector2Int(540, 960), Vector2Int(540, 1170), Vector2Int(1280, 720)})
    {
        SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
        Screen::Resize(screen.x, screen.y);
        SettleViews();
        views->FadeAndSwitchView<TournamentMapView>();
        ASSERT_TRUE(StepUntil([&] { return bool(views->FindView<popups::NoMoreLivesView>()); }, 20));
        SettleViews();
        const Ref<TournamentMapView> map = views->FindView<TournamentMapView>().Lock();
        // The view's coordinates have their origin at its centre, so it spans -half to half on
        // both axes. inView asks for a box that lies wholly within that span.
        const Vector2 half = map->GetElementSize() / 2.f;
        const auto inView = [&](const Bounds& box) {
            return box.min.x >= -half.x && box.max.x <= half.x && box.min.y >= -half.y && box.max.y <= half.y;
        };
        // In landscape the view is 960 units wide, so half.x is 480. The portrait widths are not
        // compared.
        if (screen.x > screen.y)
            EXPECT_FLOAT_EQ(2 * half.x, 960);

        const Weak<SceneObject> background = Find(*map, "Background");
        const Bounds painted = drive::BoxInView(*map, *background, background->GetComponent<ui::UIElement>()->Size());
        // The reverse of inView: the painting has to enclose the view, since an edge of it inside
        // the view would leave a bare band.
        EXPECT_TRUE(painted.min.x <= -half.x && painted.max.x >= half.x && painted.min.y <= -half.y &&
                    painted.max.y >= half.y)
            << "the painting spans " << painted.min.x << ".." << painted.max.x << " by " << painted.min.y << ".."
            << painted.max.y << " of a view of " << 2 * half.x << " by " << 2 * half.y;

        const auto dots = map->Owner()->GetComponentsInChildren<TournamentDot>();
        // The player's entry has no points, so dot 0 is the player's. The iterator is checked
        // before use, because a map without that dot would give the end.
        const auto first =
            std::ranges::find_if(dots, [](const Weak<TournamentDot>& dot) { return dot->LevelId() == 0; });
        ASSERT_NE(first, dots.end());
        EXPECT_TRUE(inView(
            drive::BoxInView(*map, *(*first)->Owner(), (*first)->Owner()->GetComponent<ui::UIElement>()->Size())))
            << "the player's dot is out of sight";

        // Resting there, the map keeps its dots clear of the counters, the next player to beat and the buttons.
        const Weak<TournamentViewButtons> overlay = views->FindView<TournamentViewButtons>();
        ASSERT_TRUE(overlay);
        std::vector<Weak<SceneObject>> marks;
        for (const Weak<TournamentDot>& dot : dots)
            marks.push_back(dot->Owner());
        // Each string returned is reported as a failure of its own, so one run lists them all, and
        // an empty result passes.
        for (const std::string& covered :
             MarksUnder(*map, marks, *overlay, {"Score", "Time", "ToBeat", "Back", "Standings", "Prizes"}))
            ADD_FAILURE() << covered;

        // Switching to the main map ends this showing, so the next screen size gets a newly opened
        // tournament map and a new lives view to wait for.
        views->CloseAll();
        views->FadeAndSwitchView<map::MainMapView>();
        ASSERT_TRUE(StepUntil([&] { return bool(views->FindView<map::MainMapView>()); }, 20));
        SettleViews();
    }
}

} // namespace
} // namespace fizzmere::events

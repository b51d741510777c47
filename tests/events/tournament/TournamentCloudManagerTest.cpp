#include "events/tournament/TournamentCloudManager.h"

#include "core/Error.h"
#include "engine/Engine.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/events/tournament/TournamentTest.h"
#include "tests/support/Process.h"

namespace fizzmere::events {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using PresentResult = TournamentCloudManager::PresentResult;

class TournamentCloudManagerTest : public TournamentTest
{
protected:
    /// "device:points" of the rows, in their order.
    static std::vector<std::string> Rows(const std::vector<TournamentCloudManager::Score>& scores)
    {
        std::vector<std::string> rows;
        // The device's own id becomes "me", so the expected rows don't depend on the id in use.
        // The position follows the points, as in "me:500@2".
        for (const TournamentCloudManager::Score& score : scores)
            rows.push_back(fmt::format("{}:{}@{}", score.deviceId == DeviceId() ? "me" : score.deviceId, score.score,
                                       score.position));
        return rows;
    }
};

TEST_F(TournamentCloudManagerTest, AFirstStartKnowsNoTournament)
{
    BootOnline();
    EXPECT_FALSE(Cloud().TournamentValid());
    EXPECT_FALSE(Cloud().TournamentJoined());
    EXPECT_EQ(Cloud().PeriodId(), -1);
    EXPECT_EQ(Cloud().TournamentId(), -1);
    EXPECT_EQ(Cloud().GetJoinedRank(), TournamentRank::None);
    EXPECT_EQ(Cloud().TournamentUtcEndTime(), fizzmere::Clock::UtcNow());
    EXPECT_THAT(Cloud().SortedOverallScores(), IsEmpty());
    EXPECT_THAT(Cloud().GetSortedLeaderboardScores(0), IsEmpty());
    // A player without an entry is placed right behind the rows that exist, which on an empty
    // board gives 0 + 1 = 1.
    EXPECT_EQ(Cloud().GetMyLeaderboardScore(0).position, 1);
}

TEST_F(TournamentCloudManagerTest, StandingsGoByPointsThenThePlayerThenDescendingDevice)
{
    BootOnline();
    Entry odd = Other("device-b", {{0, 500}});
    // Were this key counted, device-b would total 9500 and lead the overall standings instead of
    // closing them with 500.
    odd.scores.insert_or_assign("x", 9000);
    Install({Other("device-a", {{0, 700}, {3, 100}}), Mine({500, 0, 0, 300}), odd, Other("device-c", {{0, 500}})});

    // Three rows tie at 500: the player goes first, then the higher device id. Positions go on
    // counting through a tie (2, 3, 4) and are not shared.
    EXPECT_THAT(Rows(Cloud().GetSortedLeaderboardScores(0)),
                ElementsAre("device-a:700@1", "me:500@2", "device-c:500@3", "device-b:500@4"));
    // The player's 500 + 300 and device-a's 700 + 100 both make 800, so the rule for ties decides
    // the first place here too.
    EXPECT_THAT(Rows(Cloud().SortedOverallScores()),
                ElementsAre("me:800@1", "device-a:800@2", "device-c:500@3", "device-b:500@4"))
        << "a key that is no number counts nowhere";
    // Devices b and c hold no points for dot 3 and are left out of its board, not listed with 0.
    EXPECT_THAT(Rows(Cloud().GetSortedLeaderboardScores(3)), ElementsAre("me:300@1", "device-a:100@2"));
    EXPECT_EQ(Cloud().GetMyOverallScore().position, 1);

    std::vector<Entry> seven;
    for (int i = 0; i < 7; ++i)
        seven.push_back(Other(fmt::format("device-{}", i), {{1, 100 + i}}));
    Install(seven);
    // None of the seven entries is the player's, and all of them have points on dot 1, so the row
    // made up for the player has 0 points and position 7 + 1 = 8. Nobody has points on dot 4,
    // where the same rule gives 1.
    const TournamentCloudManager::Score unplayed = Cloud().GetMyLeaderboardScore(1);
    EXPECT_EQ(unplayed.score, 0);
    EXPECT_EQ(unplayed.position, 8);
    EXPECT_EQ(unplayed.deviceId, DeviceId());
    EXPECT_EQ(Cloud().GetMyLeaderboardScore(4).position, 1);
}

TEST_F(TournamentCloudManagerTest, TheIdTellsTheRankAndTheType)
{
    BootOnline();
    struct Case
    {
        std::int64_t id;
        TournamentRank rank;
        TournamentCloudManager::Type type;
    };
    using Type = TournamentCloudManager::Type;
    // The ids lie on both sides of each border: 19999999 is still Bronze and 20000000 already
    // Silver. A border moved by one fails here, and the id printed with the failure tells which
    // case it was.
    for (const Case& c :
         {Case{19999999, TournamentRank::Bronze, Type::Bronze}, Case{20000000, TournamentRank::Silver, Type::Silver},
          Case{29999999, TournamentRank::Silver, Type::Silver}, Case{30000000, TournamentRank::Gold, Type::Gold}})
    {
        Install({}, c.id);
        EXPECT_EQ(Cloud().GetJoinedRank(), c.rank) << c.id;
        EXPECT_EQ(Cloud().TournamentType(), c.type) << c.id;
    }
    // An id of 0 must not fall into the lowest rank.
    Install({}, 0);
    EXPECT_EQ(Cloud().GetJoinedRank(), TournamentRank::None);
    EXPECT_EQ(Cloud().TournamentType(), Type::Unknown);
}

TEST_F(TournamentCloudManagerTest, TheEndIsAnnouncedOnceWhenTheClockPassesIt)
{
    BootOnline();
    int announced = 0;
    Cloud().TournamentEndedEvent.Subscribe([&announced] { ++announced; });
    // The end lies three seconds ahead: after two the tournament still runs, after five it has
    // passed. The last three seconds let the check meet the same ended tournament again, which
    // must not raise the event a second time.
    Install({Mine({100})}, 10000007, 3);
    StepSeconds(2);
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(Cloud().TournamentActive());
    StepSeconds(3);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(Cloud().TournamentEnded());
    EXPECT_FALSE(Cloud().TournamentActive());
    StepSeconds(3);
    EXPECT_EQ(announced, 1);
}

// The once-a-second check for the end must not keep a manager alive that its owner has let go.
TEST_F(TournamentCloudManagerTest, AManagerThatItsOwnerLetsGoIsGoneWithItsEndCheck)
{
    BootOnline();
    // The strong reference that New returns is gone at the end of this statement, so from here on
    // just something inside the manager or its check could keep it alive.
    const Weak<TournamentCloudManager> released = New<TournamentCloudManager>(TheAccount(), nullptr);
    // Two seconds are enough for the once-a-second check to come due after the release.
    StepSeconds(2);
    EXPECT_FALSE(released);
}

// A restored state must keep every entry's points, or every dot but the first would look locked and a stored result
// would pay the player as the winner.
TEST_F(TournamentCloudManagerTest, ARestartKeepsTheStateWithItsPoints)
{
    // Each block runs in a process of its own, so nothing in memory carries over and the next
    // block sees what was stored.
    RunInOwnProcess([this] {
        BootOnline();
        Install({Mine({1200, 800}), Other("device-a", {{0, 1500}})}, 20000007);

        Engine::Shutdown();
    });
    RunInOwnProcess([this] {
        BootOnline();
        EXPECT_TRUE(Cloud().TournamentJoined());
        EXPECT_EQ(Cloud().GetJoinedRank(), TournamentRank::Silver);
        EXPECT_EQ(Cloud().GetMyLeaderboardScore(1).score, 800);
        EXPECT_EQ(Cloud().GetMyLeaderboardScore(0).position, 2);
        // Points on dots 0 and 1 unlock the dot after them, hence level 2.
        EXPECT_EQ(Tournaments()->GetHighestUnlockedLevel(), 2);

        // A record of an older build holds no points: its entries read as empty, and it still loads.
        const std::string stored = runtime::VelmoraPlayerPrefs::GetSignedString(TournamentCloudManager::PrefsState);
        EXPECT_THAT(stored, testing::HasSubstr(R"("scores":{"0":1200,"1":800})"));
        std::string older = stored;
        // Both texts begin with the comma before the field, so the record stays valid JSON once
        // they are cut out. If one is not found, erase gets npos and throws std::out_of_range, so
        // a changed format can't pass unnoticed.
        for (const std::string_view scores : {R"(,"scores":{"0":1200,"1":800})", R"(,"scores":{"0":1500})"})
            older.erase(older.find(scores), scores.size());
        runtime::VelmoraPlayerPrefs::SetSignedString(TournamentCloudManager::PrefsState, older);
        Engine::Shutdown();
    });
    RunInOwnProcess([this] {
        BootOnline();
        EXPECT_TRUE(Cloud().TournamentJoined());
        EXPECT_EQ(Cloud().GetMyLeaderboardScore(1).score, 0);
        EXPECT_EQ(Cloud().SortedOverallScores().size(), 2u);
    });
}

TEST_F(TournamentCloudManagerTest, OnlyABetterScoreIsSubmitted)
{
    BootOnline();
    // Starting with a value makes a callback that is not called fail the first check, because
    // success is reported as an empty optional.
    std::optional<std::string> error = "unset";
    const auto remember = [&error](const std::optional<std::string>& failure) { error = failure; };
    RunToEnd(Cloud().Join(TournamentCloudManager::Type::Bronze, remember));
    ASSERT_FALSE(error) << *error;
    ASSERT_TRUE(Cloud().TournamentJoined());

    RunToEnd(Cloud().SubmitScore(2, 1500, remember));
    EXPECT_FALSE(error);
    RunToEnd(Cloud().SubmitScore(2, 1200, remember));
    EXPECT_FALSE(error);
    RunToEnd(Cloud().SubmitScore(2, 1600, remember));
    // 1500 and 1600 reach the backend. 1200 does not beat the 1500 already held, so it ends
    // without an error and without a request.
    EXPECT_EQ(backend.Calls("/game/v1/tournament/submit").size(), 2u);
    EXPECT_EQ(Cloud().GetMyLeaderboardScore(2).score, 1600);
    EXPECT_EQ(backend.Tournaments().ScoresOf(DeviceId(), Cloud().TournamentId()), (std::map<int, int>{{2, 1600}}));

    // Joined, the game asks for no other tournament.
    RunToEnd(Cloud().UpdateStatus(remember));
    EXPECT_EQ(error, TournamentCloudManager::AlreadyJoinedError);
    EXPECT_THAT(backend.Calls("/game/v1/tournament/status"), IsEmpty());
}

TEST_F(TournamentCloudManagerTest, AFailedRequestChangesNothing)
{
    BootOnline();
    std::optional<std::string> error;
    // The fault is used up by one request, so the same call further down gets a proper answer.
    backend.FailNext("/game/v1/tournament/status", StandInBackend::Fault::Http500);
    RunToEnd(Cloud().UpdateStatus([&error](const std::optional<std::string>& failure) { error = failure; }));
    EXPECT_TRUE(error);
    EXPECT_FALSE(Cloud().TournamentValid());
    EXPECT_EQ(runtime::VelmoraPlayerPrefs::GetSignedString(TournamentCloudManager::PrefsState), "");

    RunToEnd(Cloud().UpdateStatus([&error](const std::optional<std::string>& failure) { error = failure; }));
    EXPECT_FALSE(error);
    EXPECT_TRUE(Cloud().TournamentOpen());
    EXPECT_FALSE(Cloud().TournamentJoined());
    EXPECT_EQ(Cloud().PeriodId(), 1);
}

TEST_F(TournamentCloudManagerTest, APresentWithoutAnEntryForgetsTheTournament)
{
    BootOnline();
    // The negative time puts the end five seconds in the past, so that Update has a finished
    // tournament to present.
    Install({Mine({900}), Other("device-a", {{0, 1000}})}, 10000001, -5);
    backend.Script("/game/v1/tournament/present", R"({"presentResult": -1, "periodId": 1, "tournamentId": 10000001})");
    RunToEnd(Cloud().Update());
    EXPECT_FALSE(Cloud().TournamentValid());
    EXPECT_EQ(Cloud().CurrentState(), nullptr);
    EXPECT_EQ(runtime::VelmoraPlayerPrefs::GetSignedString(TournamentCloudManager::PrefsState), "");
    // The sorted rows outlive the state they were built from, so their number does not tell
    // whether there is a tournament; TournamentValid does.
    EXPECT_EQ(Cloud().SortedOverallScores().size(), 2u) << "the rows stay until the next state";
}

} // namespace
} // namespace fizzmere::events

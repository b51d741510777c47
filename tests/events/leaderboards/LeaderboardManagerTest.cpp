#include "events/leaderboards/LeaderboardManager.h"

#include "engine/Engine.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/Process.h"

namespace fizzmere::events {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* submitPath = "/game/v1/leaderboards/submit";
constexpr const char* getPath = "/game/v1/leaderboards/get";

/// The points of each entry, in list order; empty when nothing is cached.
std::vector<int> CachedPoints(int leaderboard)
{
    // A list that is missing and one that is empty both come back empty, so cases that must tell
    // them apart compare the cached pointer with nullptr.
    std::vector<int> points;
    if (const auto* scores = LeaderboardManager::Instance()->GetCachedCloudScores(leaderboard))
        for (const CloudScore& score : *scores)
            points.push_back(score.score);
    return points;
}

class LeaderboardManagerTest : public OnlineGameTest
{
protected:
    // A failed assertion in here leaves this helper but not the calling test. The recorded calls
    // are cleared last, so the login's own traffic does not count in a case.
    void SignIn()
    {
        BootOnline();
        ASSERT_TRUE(LogIn());
        StepSeconds(2);
        userId = TheAccount()->GetCloudUser()->cloudId;
        backend.ClearCalls();
    }

    static Ref<LeaderboardManager> Leaderboards() { return LeaderboardManager::Instance(); }

    /// Submits and lets the submit loop run to its end.
    static void Submit(int score, int leaderboard)
    {
        Leaderboards()->SubmitScore(score, leaderboard);
        StepSeconds(1);
    }

    static void Refresh(int leaderboard) { RunToEnd(Leaderboards()->UpdateCachedCloudScoresCr(leaderboard)); }

    // Holds failed requests as well as answered ones, in the order they were sent since the calls
    // were last cleared.
    std::vector<int> SentPoints() const
    {
        std::vector<int> sent;
        for (const auto& call : backend.Calls(submitPath))
            sent.push_back(call.body->GetMap("score")->GetInt("score"));
        return sent;
    }

    std::string userId;
};

TEST_F(LeaderboardManagerTest, OnlyABetterScoreIsKeptAndSent)
{
    SignIn();
    Submit(500, 3);
    // An equal score is not a better one: the second 500 causes no request, while 501 does.
    Submit(500, 3);
    EXPECT_THAT(SentPoints(), ElementsAre(500));
    Submit(501, 3);
    EXPECT_THAT(SentPoints(), ElementsAre(500, 501));
    EXPECT_EQ(backend.Calls(submitPath).back().body->GetMap("score")->GetInt("leaderboard"), 3);
    EXPECT_EQ(backend.Leaderboards().Best(userId, 3), 501);
    EXPECT_EQ(Leaderboards()->GetLocalScore(3), (LocalScore{3, 501, 0, true}));

    // The first score of a level without a list makes a list of the player alone.
    EXPECT_THAT(CachedPoints(3), ElementsAre(501));
    EXPECT_EQ(Leaderboards()->GetPlacement(3), 1);
    EXPECT_EQ(Leaderboards()->GetNumberOfScores(3), 1);
}

TEST_F(LeaderboardManagerTest, AScoreBelowTheOwnEntryOnTheBackendChangesNothing)
{
    SignIn();
    // This goes straight into the backend, so the client first learns of the 800 from the answer
    // to its own 300.
    backend.Leaderboards().Submit(userId, *JsonMap::Of({{"score", JsonMap::Of({{"score", 800}, {"leaderboard", 2}})}}));
    Submit(300, 2);
    ASSERT_THAT(CachedPoints(2), ElementsAre(800)) << "the answer raises the own entry";
    backend.ClearCalls();

    Submit(600, 2);
    // 600 beats the local 300 but not the known 800, so it is neither stored nor sent.
    EXPECT_EQ(Leaderboards()->GetLocalScore(2)->score, 300);
    EXPECT_THAT(SentPoints(), IsEmpty());
    EXPECT_EQ(Leaderboards()->GetBestScore(2), 800);
    EXPECT_EQ(std::ranges::count(CachedPoints(2), 800), 1);
}

TEST_F(LeaderboardManagerTest, AScoreRaisedWhileItsSubmitIsUnderWayIsSentAgain)
{
    SignIn();
    Leaderboards()->SubmitScore(600, 4);
    // Stepping stops once the request is recorded and before its answer is handled. The 700 thus
    // falls in between, and the answer to 600 must not mark it as submitted.
    ASSERT_TRUE(StepUntil([&] { return !backend.Calls(submitPath).empty(); }));
    ASSERT_FALSE(Leaderboards()->GetLocalScore(4)->submittedToCloud) << "the answer is still on its way";
    Leaderboards()->SubmitScore(700, 4);

    StepSeconds(1);
    EXPECT_THAT(SentPoints(), ElementsAre(600, 700));
    EXPECT_TRUE(Leaderboards()->GetLocalScore(4)->submittedToCloud);
    EXPECT_EQ(backend.Leaderboards().Best(userId, 4), 700);
}

TEST_F(LeaderboardManagerTest, AFailedSubmitStaysUnsubmittedAndGoesWithTheNextStart)
{
    SignIn();
    backend.FailNext(submitPath, -1);
    Submit(900, 5);
    EXPECT_FALSE(Leaderboards()->GetLocalScore(5)->submittedToCloud);
    EXPECT_EQ(backend.Calls(submitPath).size(), 1u) << "the loop ends at a failure";

    // It still counts as the player's in a refresh, which shows it among the friends.
    Refresh(5);
    // A placement of -1 stands for no entry in the list, so anything above 0 shows that the unsent
    // 900 was merged in.
    EXPECT_EQ(Leaderboards()->GetPlacement(5) > 0, true);
    EXPECT_EQ(std::ranges::count(CachedPoints(5), 900), 1);

    Submit(100, 6);
    // The first 900 is the failed request. Submitting 100 for another level restarts the loop,
    // which sends the left-over 900 again before the new score.
    EXPECT_THAT(SentPoints(), ElementsAre(900, 900, 100));
    EXPECT_TRUE(Leaderboards()->GetLocalScore(5)->submittedToCloud);
    EXPECT_EQ(backend.Leaderboards().Best(userId, 5), 900);
}

TEST_F(LeaderboardManagerTest, ARefreshSortsAnUnsentBestIntoTheFriendsAndSkipsUnreadableLevels)
{
    SignIn();
    const std::string friendId = StandInLeaderboards::Friends()[0].id;
    backend.FailNext(submitPath, -1);
    Submit(2500, 9);
    // Doubled braces are literal ones for fmt; {0} is the friend and {1} the player. The key "ten"
    // is not a number, so its list is dropped while 9 and 11 are still read.
    backend.AnswerNext(getPath, fmt::format(R"({{"returnCode": 0, "scores": {{
        "9": [{{"score": 3000, "userId": "{0}", "leaderboard": 9}}, {{"score": 2000, "userId": "{1}", "leaderboard": 9}},
              {{"score": 1000, "userId": "other", "leaderboard": 9}}],
        "ten": [{{"score": 5, "userId": "{0}", "leaderboard": 10}}],
        "11": [{{"score": 50, "userId": "{0}", "leaderboard": 11}}]}}}})",
                                            friendId, userId));
    int changes = 0;
    Leaderboards()->CachedCloudScoresChanged.Subscribe([&] { ++changes; });
    Refresh(9);

    EXPECT_EQ(changes, 1);
    // The unsent 2500 takes the place of the player's 2000 instead of adding a second own entry,
    // so the list stays at three.
    EXPECT_THAT(CachedPoints(9), ElementsAre(3000, 2500, 1000));
    EXPECT_EQ(Leaderboards()->GetPlacement(9), 2);
    EXPECT_EQ(Leaderboards()->GetNumberOfScores(9), 3);
    EXPECT_THAT(CachedPoints(11), ElementsAre(50));
    EXPECT_THAT(CachedPoints(10), IsEmpty());
    // The comparison is strict: 3000 is found above 2500, but nobody stands above 3000.
    EXPECT_EQ(Leaderboards()->GetFirstFriendScoreBetterThan(2500, 9)->userId, friendId);
    EXPECT_FALSE(Leaderboards()->GetFirstFriendScoreBetterThan(3000, 9));

    // A failed refresh keeps the cache and raises nothing.
    backend.FailNext(getPath, StandInBackend::Fault::ConnectionError);
    Refresh(9);
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(CachedPoints(9), ElementsAre(3000, 2500, 1000));
}

TEST_F(LeaderboardManagerTest, TheStandInsFriendsRiseOnItsClock)
{
    SignIn();
    // A score this high keeps the player at index 0, which leaves the friends at 1 to 4 for the
    // comparisons below.
    Submit(100000, 12);
    Refresh(12);
    const std::vector<int> before = CachedPoints(12);
    ASSERT_EQ(before.size(), 5u);
    EXPECT_EQ(Leaderboards()->GetPlacement(12), 1);
    EXPECT_EQ(CachedPoints(13).size(), 4u) << "the next level comes with it";

    backend.Skip(40 * 60);
    Refresh(12);
    const std::vector<int> after = CachedPoints(12);
    ASSERT_EQ(after.size(), 5u);
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_EQ(after[i], before[i] + 500);

    backend.Skip(10 * 60 * 60);
    Refresh(12);
    // 640 minutes have passed in all. At 500 for 40 minutes that would give 8000, but the rise is
    // 2000, so it levels off.
    EXPECT_EQ(CachedPoints(12)[1], before[1] + 2000);
}

TEST_F(LeaderboardManagerTest, LoggingOutEmptiesTheCacheButKeepsTheLocalScores)
{
    SignIn();
    Submit(700, 1);
    Refresh(1);
    ASSERT_FALSE(CachedPoints(1).empty());
    int changes = 0;
    Leaderboards()->CachedCloudScoresChanged.Subscribe([&] { ++changes; });

    const auto loggedOut = New<EnumeratorResult<bool>>();
    RunToEnd(TheAccount()->DoLogout(loggedOut));
    ASSERT_TRUE(loggedOut->value);
    // Logging out may raise the event more than once, so the count has a lower bound and no exact
    // value.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(Leaderboards()->GetCachedCloudScores(1), nullptr);
    EXPECT_EQ(Leaderboards()->GetLocalScore(1)->score, 700);
    EXPECT_EQ(Leaderboards()->GetPlacement(1), -1);

    // Signed out, a better score is kept but neither cached nor sent.
    backend.ClearCalls();
    Submit(800, 1);
    EXPECT_EQ(Leaderboards()->GetLocalScore(1)->score, 800);
    EXPECT_EQ(Leaderboards()->GetCachedCloudScores(1), nullptr);
    EXPECT_THAT(SentPoints(), IsEmpty());
}

TEST_F(LeaderboardManagerTest, StoredRecordsSurviveARestartAndUnreadableEntriesAreSkipped)
{
    // The first game runs and shuts down in another process, so nothing of it lingers in this
    // one's memory and the score of level 2 has to come from storage.
    RunInOwnProcess([this] {
        SignIn();
        Submit(450, 2);
        Engine::Shutdown();
    });

    using runtime::VelmoraPlayerPrefs;
    const std::string stored = VelmoraPlayerPrefs::GetSecuredString(LeaderboardManager::PrefsLocalScores);
    // The insertion at index 1 lands just behind the opening brace, and its trailing comma needs
    // the stored entry that follows. Text of another shape would turn into broken JSON and test
    // something else.
    ASSERT_TRUE(stored.starts_with("{"));
    VelmoraPlayerPrefs::SetSecuredString(LeaderboardManager::PrefsLocalScores,
                                         std::string(stored).insert(1, R"("x": {"l": 1, "s": 9}, "8": 5, )"));
    BootOnline();
    EXPECT_EQ(Leaderboards()->GetLocalScore(2), (LocalScore{2, 450, 0, true}));
    // The entry under "x" names level 1 inside, but its key is no number; the one under "8" is a
    // number where a record belongs. Both are skipped without losing level 2.
    EXPECT_FALSE(Leaderboards()->GetLocalScore(1));
    EXPECT_FALSE(Leaderboards()->GetLocalScore(8));
}

} // namespace
} // namespace fizzmere::events

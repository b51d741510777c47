/*
 * Opens the start view of a level and reads its highscore panel as a list of short strings, which
 * makes order, names and invitations easy to compare. Scores reach the panel in three ways:
 * fetched from the backend, handed straight to UpdateUI(), or installed as tournament standings.
 * Prepared failures of the backend separate what comes from the cache from what comes from a
 * refresh. The markers for loading, error and empty sit beside the panel, so they can be seen
 * while the panel itself is off.
 */
#include "popups/highscores/HighscorePanel.h"

#include "core/text/Unicode.h"
#include "engine/time/Clock.h"
#include "events/tournament/TournamentLevelDatabase.h"
#include "events/tournament/TournamentManager.h"
#include "level/data/MainLevelDatabase.h"
#include "level/data/MainProgressionManager.h"
#include "popups/highscores/HighscoreCell.h"
#include "popups/level/LevelStartView.h"
#include "runtime/random/RandomHelper.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/ViewTest.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UIButton.h"
#include "ui/panels/UIListPanel.h"
#include "ui/text/UILabel.h"

namespace fizzmere::popups {
namespace {

using events::CloudScore;
using events::LeaderboardManager;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* getPath = "/game/v1/leaderboards/get";

level::LevelProxy MainLevel(int index)
{
    return level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(index);
}

class HighscorePanelTest : public OnlineGameTest
{
protected:
    void SignIn()
    {
        BootOnline();
        ASSERT_TRUE(LogIn());
        // Gives the work that follows a login time to finish before a test counts requests or
        // opens a level.
        StepSeconds(2);
        userId = TheAccount()->GetCloudUser()->cloudId;
    }

    void ShowStartOf(int levelIndex)
    {
        ui::UIViewManager::Instance()->ShowView<LevelStartView>({Any(MainLevel(levelIndex))});
        SettleViews();
        StepSeconds(1);
        // Inactive objects are included because the panel switches itself off when it has an error
        // to show.
        panel = drive::FindActive("LevelStartView").at(0)->GetComponentInChildren<HighscorePanel>(Inactive::Include);
        ASSERT_TRUE(panel);
    }

    /// The cells in order: a score cell's name label, or "+" for an invitation.
    std::vector<std::string> Cells() const
    {
        std::vector<std::string> cells;
        for (const Weak<SceneObject>& child : panel->Owner()->GetComponent<ui::UIListPanel>()->ScrollRoot()->Children())
        {
            const Weak<HighscoreCell> cell = child->GetComponent<HighscoreCell>();
            // An invitation is recognised by having no HighscoreCell component.
            cells.push_back(cell ? cell->Owner()->Find("Name")->GetComponent<ui::UILabel>()->Text() : "+");
        }
        return cells;
    }

    bool Shows(std::string_view child) const
    {
        // The markers are siblings of the panel, hence the way through its parent.
        return panel->Owner()->Parent()->Find(std::string(child))->IsActiveSelf();
    }

    static std::vector<CloudScore> Scores(int count)
    {
        // Scores fall from 1000 by one each, so the list is already ranked: P1 has 1000 and P2 has
        // 999.
        std::vector<CloudScore> scores;
        for (int i = 0; i < count; ++i)
            scores.push_back({.score = 1000 - i, .displayName = fmt::format("P{}", i + 1)});
        return scores;
    }

    std::string userId;
    Weak<HighscorePanel> panel;
};

TEST_F(HighscorePanelTest, ASignedInPlayerSeesTheFriendsOfTheBackendAndAnInvitationAfterEveryFourth)
{
    SignIn();
    // High enough to put the player first among the friends, which the checks of the first cell
    // depend on. The calls are cleared afterwards, so that only the fetch made by opening the
    // level is counted.
    LeaderboardManager::Instance()->SubmitScore(100000, MainLevel(0).Index());
    StepSeconds(1);
    backend.ClearCalls();

    ShowStartOf(0);
    ASSERT_EQ(backend.Calls(getPath).size(), 1u);
    EXPECT_EQ(backend.Calls(getPath)[0].body->GetInt("leaderboard"), MainLevel(0).Index());
    EXPECT_THAT(Cells(), ElementsAre("1. Perrin", "2. Juno", "3. Otto", "4. Theo", "+", "5. Mira"));
    EXPECT_FALSE(Shows("Loading"));
    SaveScreenshot("highscores");

    std::vector<Weak<SceneObject>> cells;
    // Leaves out the invitation, so the indices below are ranks counted from 0.
    for (const Weak<SceneObject>& child : panel->Owner()->GetComponent<ui::UIListPanel>()->ScrollRoot()->Children())
        if (child->GetComponent<HighscoreCell>())
            cells.push_back(child);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_TRUE(cells[0]->Find("Me")->IsActiveSelf());
    EXPECT_TRUE(cells[0]->Find("Crown")->IsActiveSelf());
    EXPECT_FALSE(cells[1]->Find("Me")->IsActiveSelf());
    EXPECT_FALSE(cells[1]->Find("Crown")->IsActiveSelf());

    // Signed in, an invitation has nothing to ask with.
    for (const Weak<SceneObject>& child : panel->Owner()->GetComponent<ui::UIListPanel>()->ScrollRoot()->Children())
        if (!child->GetComponent<HighscoreCell>())
            EXPECT_FALSE(child->GetComponentInChildren<ui::UIButton>()) << "the button is hidden";
}

TEST_F(HighscorePanelTest, FillsPlaceInvitationsAndReportTheirStates)
{
    SignIn();
    ShowStartOf(1);
    int updates = 0;
    // Attached after the view has settled, so only the explicit updates below are counted.
    panel->UIUpdated = [&] { ++updates; };

    // An invitation follows every full group of four, so 8 scores get two of them. A list shorter
    // than four gets one at its end, as with 3 scores or 1. Five scores, as in the test above,
    // have just the one after the fourth.
    panel->UpdateUI(Scores(8));
    EXPECT_THAT(Cells(), ElementsAre("1. P1", "2. P2", "3. P3", "4. P4", "+", "5. P5", "6. P6", "7. P7", "8. P8", "+"));
    panel->UpdateUI(Scores(3));
    EXPECT_THAT(Cells(), ElementsAre("1. P1", "2. P2", "3. P3", "+"));
    panel->UpdateUI(Scores(1));
    EXPECT_THAT(Cells(), ElementsAre("1. P1", "+"));
    EXPECT_EQ(updates, 3);

    // An empty list is a valid answer: the invitation and the marker appear, and the update is
    // reported.
    panel->UpdateUI(std::vector<CloudScore>());
    EXPECT_THAT(Cells(), ElementsAre("+"));
    EXPECT_TRUE(Shows("Empty"));
    EXPECT_EQ(updates, 4);

    // A missing list, unlike an empty one, means that there was no answer. It shows the error,
    // switches the panel off and is not reported, so the count stays at 4.
    panel->UpdateUI(std::nullopt);
    EXPECT_TRUE(Shows("Error"));
    EXPECT_FALSE(Shows("Empty"));
    EXPECT_EQ(panel->Owner()->Parent()->Find("Error")->GetComponent<ui::UILabel>()->Text(), "No Scores available");
    EXPECT_FALSE(panel->Owner()->IsActiveSelf());
    EXPECT_EQ(updates, 4);

    // The next showing starts afresh.
    ui::UIViewManager::Instance()->CloseAll();
    SettleViews();
    ShowStartOf(1);
    // The error had switched the panel off, so a new showing has to switch it on again.
    EXPECT_TRUE(panel->Owner()->IsActiveSelf());
    EXPECT_FALSE(Shows("Error"));
}

TEST_F(HighscorePanelTest, CachedScoresShowAtOnceAndOnlyALevelWithoutThemReportsAConnectionError)
{
    SignIn();
    // Leaves the player's own score in the cached list of this level.
    LeaderboardManager::Instance()->SubmitScore(500, MainLevel(2).Index());
    StepSeconds(1);
    // With the answer held back, whatever the panel shows must come from the cache.
    backend.FailNext(getPath, StandInBackend::Fault::Hang);
    ShowStartOf(2);
    EXPECT_THAT(Cells(), ElementsAre("1. Perrin", "+")) << "the cached list while the refresh waits";
    EXPECT_FALSE(Shows("Loading"));
    StopWaitingForTheServer();
    // Long enough for the waiting refresh to give up, after which the cached cells must still
    // stand.
    StepSeconds(60);
    EXPECT_THAT(Cells(), ElementsAre("1. Perrin", "+")) << "a failed refresh keeps what was cached";

    ui::UIViewManager::Instance()->CloseAll();
    SettleViews();
    backend.FailNext(getPath, -1);
    // No score was submitted for this level, so nothing is cached to fall back on when the fetch
    // fails.
    ShowStartOf(3);
    EXPECT_TRUE(Shows("Error"));
    EXPECT_FALSE(Shows("Loading"));
    EXPECT_FALSE(panel->Owner()->IsActiveSelf());
}

TEST_F(HighscorePanelTest, APlayerWhoIsNotSignedInSeesNothingAndFetchesNothing)
{
    BootOnline();
    // There is no login before this, so the panel shows neither cells nor invitations and sends no
    // request.
    ShowStartOf(0);
    EXPECT_THAT(Cells(), IsEmpty());
    for (const char* state : {"Loading", "Error", "Empty"})
        EXPECT_FALSE(Shows(state)) << state;
    EXPECT_THAT(backend.Calls(getPath), IsEmpty());
}

TEST_F(HighscorePanelTest, NamesFromTheBackendAreShownAsTheyAreAndCutWithoutSplittingACharacter)
{
    SignIn();
    ShowStartOf(1);
    // One character that takes four bytes in UTF-8 and two units in UTF-16. The second number
    // decides the cuts below.
    const std::string face = "\xF0\x9F\x98\x80";
    // Names are reduced to their first word and to 15 UTF-16 units. The third has 17 letters and
    // loses two. The fourth has 14 letters plus a character of two units, 16 in all, so that
    // character is dropped whole instead of being split. The last has no name and gets one derived
    // from its device.
    panel->UpdateUI(std::vector<CloudScore>{{.score = 9, .displayName = "[ff0000]Bo Marsh"},
                                            {.score = 8, .displayName = "Anna Maria Lopez"},
                                            {.score = 7, .displayName = "Bartholomewsonian"},
                                            {.score = 6, .displayName = "Abcdefghijklmn" + face},
                                            {.score = 5, .deviceId = "device-7"}});
    // The remainder of a negative hash is negative in C++, so abs() is needed to bring it into the
    // range 0 to 198. The same device thus gets the same name each time.
    const std::string placeholder =
        runtime::RandomHelper::RandomName(std::abs(DeterministicStringHash("device-7") % 199));
    EXPECT_THAT(Cells(), ElementsAre("1. [ff0000]Bo", "2. Anna", "3. Bartholomewsoni", "4. Abcdefghijklmn", "+",
                                     "5. " + placeholder));
    const auto label = drive::FindActive("HighscoreCell").at(0)->Find("Name")->GetComponent<ui::UILabel>();
    // With the encoding off, the bracketed part of the first name is printed as text instead of
    // colouring the label. Localisation is off so that a name is not looked up as a key.
    EXPECT_FALSE(label->SupportEncoding());
    EXPECT_TRUE(label->DontLocalize());

    // Here 13 letters and the two units make exactly 15, so the character fits and only the "z" is
    // cut.
    EXPECT_EQ(HighscoreCell::GetFirstName("Abcdefghijklm" + face + "z", 15), "Abcdefghijklm" + face);
    EXPECT_EQ(HighscoreCell::GetRandomName("device-7"), placeholder);
}

TEST_F(HighscorePanelTest, ATournamentLevelListsTheStandingsWithPointsAndSaysWhenThereAreNone)
{
    BootOnline();
    using Entry = events::TournamentCloudManager::Entry;
    // Without a login the player is known by the device, and the entry with this id is listed as
    // "You".
    const std::string deviceId = TheAccount()->GetCloudDevice()->cloudId;
    events::TournamentCloudManager& cloud = events::TournamentManager::Instance()->Cloud();
    const auto install = [&](std::vector<Entry> entries) {
        cloud.UpdateTournamentState(
            std::move(entries), std::vector<accounts::CloudUser>{{.cloudId = "u-ada", .displayName = "Ada Quill"}}, 7,
            10000007, 3600, 3000, Clock::UtcNow(), events::TournamentCloudManager::PresentResult::Unknown);
    };
    // Only the points under "0" count for the level opened here. Ada's 3000 come before the
    // player's 1500, and the third entry has 0 there, so its 400 under "1" do not bring it into
    // the list.
    install({{.deviceId = deviceId, .scores = {{"0", 1500}}},
             {.userId = "u-ada", .deviceId = "standin-device-1", .scores = {{"0", 3000}}},
             {.deviceId = "standin-device-7", .scores = {{"0", 0}, {"1", 400}}}});
    const level::LevelProxy dot = events::TournamentManager::Instance()->GetLevelDatabase()->GetTournamentLevel(0, 7);

    // Keeps the next two fetches from replacing the installed standings with those of the backend.
    for (int i = 0; i < 2; ++i)
        backend.FailNext("/game/v1/tournament/get", -1);
    ui::UIViewManager::Instance()->ShowView<LevelStartView>({Any(dot)});
    SettleViews();
    StepSeconds(1);
    panel = drive::FindActive("LevelStartView").at(0)->GetComponentInChildren<HighscorePanel>(Inactive::Include);
    EXPECT_THAT(Cells(), ElementsAre("1. Ada", "2. You")) << "the entry of 0 points is left out";
    EXPECT_FALSE(Shows("Empty"));

    ui::UIViewManager::Instance()->CloseAll();
    SettleViews();
    // The player takes part but has no points yet, which leaves nobody to list.
    install({{.deviceId = deviceId}});
    int updates = 0;
    // Set on the panel found during the first showing, which is used again for the second.
    panel->UIUpdated = [&] { ++updates; };
    ui::UIViewManager::Instance()->ShowView<LevelStartView>({Any(dot)});
    SettleViews();
    StepSeconds(1);
    // Unlike the empty list of a main level, empty standings bring no invitation and report no
    // update.
    EXPECT_THAT(Cells(), IsEmpty());
    EXPECT_TRUE(Shows("Empty"));
    EXPECT_FALSE(Shows("Loading"));
    EXPECT_EQ(updates, 0);
}

} // namespace
} // namespace fizzmere::popups

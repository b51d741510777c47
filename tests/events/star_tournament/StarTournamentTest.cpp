/*
 * Plays the star tournament against a scripted backend, from joining and submitting stars to the
 * final result, the prize and the leaderboard. The base fixture schedules the feature, scripts the
 * answers and boots the game; a fade to black then makes the client join. Later steps share the
 * locally persisted state, which holds the last standings, the unsent stars and the received
 * result. Most waits step the game until a condition holds, because requests and views finish over
 * several steps. Two derived fixtures add the end of a tournament and an open leaderboard.
 */
#include "board/session/GameEventManager.h"
#include "core/json/JsonText.h"
#include "events/star_tournament/StarTournamentCloud.h"
#include "events/star_tournament/StarTournamentManager.h"
#include "events/star_tournament/StarTournamentPopups.h"
#include "events/star_tournament/views/StarTournamentLeaderboardView.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "level/data/LevelProxy.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/features/FeatureManager.h"
#include "map/MapIdentifier.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/rewards/StarTournamentRewardView.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/ViewTest.h"
#include "ui/panels/UIListPanel.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

#include <fmt/format.h>

namespace fizzmere::events {
namespace {

using testing::ElementsAre;
using PresentResult = StarTournamentCloud::PresentResult;

constexpr std::string_view JoinPath = "/game/v2/star-tournament/join";
constexpr std::string_view StatusPath = "/game/v1/star-tournament/status";
constexpr std::string_view SubmitPath = "/game/v2/star-tournament/submit-score";
constexpr std::string_view PresentPath = "/game/v1/star-tournament/present";

/// The game against a backend that offers a half-hour tournament and answers its paths as a test scripts them.
class StarTournamentTest : public OnlineGameTest
{
protected:
    void SetUp() override
    {
        backend.ScheduleFeature(*ParseJsonMap(
            R"({"id": "star-tournament-{n}", "type": "star-tournament", "every": 1800, "from": -60,
                "lasting": 1800, "maxDuration": 1800, "metaVersion": 0})"));
        // The answer is built when the request comes in, not here. Group needs the account's
        // device id, which exists only after the boot, and so tests can still change ownStars
        // before they join.
        backend.Script(std::string(JoinPath),
                       [this](const StandInBackend::Call&) { return Group("star-tournament-0"); });
        backend.Script(std::string(StatusPath),
                       [this](const StandInBackend::Call&) { return Group("star-tournament-0"); });
        backend.Script(std::string(SubmitPath), [](const StandInBackend::Call&) { return JsonMap::Of({}); });
        // Schedule and scripts are in place before the boot, as requests can go out from here on.
        // Progress and synchronization need the booted game.
        BootOnline();
        level::MainProgressionManager::Instance()->Developer_CompleteLevels(4, 1, false);
        Synchronize();
    }

    static Ref<StarTournamentManager> Tournament() { return StarTournamentManager::Find(); }
    static std::string DeviceId() { return TheAccount()->GetCloudDevice()->cloudId; }

    /// The player on 5 stars between rivals on 9, 5, 2 and 1; "b" has no name and "d" no user record.
    Ref<JsonMap> Group(const std::string& featureId) const
    {
        // Doubled braces are literal ones for fmt. The tournament id is 2^32 + 5, so a 32-bit read
        // would cut it to 5. "b" stands before the player on the same 5 stars, which is what the
        // tie in the rank tests rests on.
        return ParseJsonMap(fmt::format(
            R"({{"featureId": "{0}", "entry": {{"deviceId": "{1}", "stars": {2}, "maxLevel": 5, "tournamentId": 4294967301}},
                "competitors": {{"entries": [
                   {{"deviceId": "a", "userId": "ua", "stars": 9, "maxLevel": 12}},
                   {{"deviceId": "b", "stars": 5, "maxLevel": 7}},
                   {{"deviceId": "{1}", "stars": {2}, "maxLevel": 5}},
                   {{"deviceId": "c", "stars": 2, "maxLevel": 3}},
                   {{"deviceId": "d", "userId": "ud", "stars": 1, "maxLevel": 2}}{3}],
                 "users": [{{"_id": "ua", "displayName": "Anna Maria Berg"}}]}}}})",
            featureId, DeviceId(), ownStars, Extras()));
    }

    /// Rivals on no star, after the others.
    std::string Extras() const
    {
        std::string extras;
        // Each piece brings its own leading comma, so the text fits straight after the last fixed
        // rival and may also be empty.
        for (int i = 0; i < extraRivals; ++i)
            extras += fmt::format(R"(, {{"deviceId": "r{}", "stars": 0, "maxLevel": 1}})", i);
        return extras;
    }

    void Join()
    {
        // The fade to black is what triggers the join. Both conditions are awaited, so that a test
        // does not go on with an active instance whose join is still under way.
        Tournament()->FadeToBlack();
        ASSERT_TRUE(StepUntil([] { return Tournament()->ActivatedInstance() && !Tournament()->Cloud().IsJoining(); }));
    }

    std::vector<int> SentStars() const
    {
        std::vector<int> sent;
        for (const StandInBackend::Call& call : backend.Calls(SubmitPath))
            sent.push_back(call.body->GetInt("stars", -1));
        return sent;
    }

    static void Submit(int stars)
    {
        // Runs one submission to its end, whether it succeeds or fails, so the caller can look at
        // the unsent stars right afterwards. Cloud().Submit returns without that wait.
        const auto fiber = New<Fiber>(Tournament()->Cloud().SubmitScore(stars, {}));
        ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
    }

    static void EmitLevel(board::GameEventType type, int index)
    {
        board::GameEventManager::Instance()->Emit(type, Any(index));
    }

    int ownStars = 5;
    int extraRivals = 0;
};

TEST_F(StarTournamentTest, AJoinSendsTheFarthestLevelActivatesTheInstanceAndForgetsWhatAnEarlierOneLeft)
{
    // What an instance that a merge retired left behind.
    StarTournamentLocalPersistedState& local = Tournament()->LocalPersistedState();
    // Each of these would harm the new tournament if it stayed: an old result or final status
    // would pass for its own, and the 2 unsent stars would be added to its first submission.
    local.SetReceivedResult(static_cast<int>(PresentResult::Presented));
    local.SetHasReceivedFinalStatus(true);
    local.SetPersistedUnsubmittedStars(2);

    Join();
    ASSERT_EQ(backend.Calls(JoinPath).size(), 1u);
    EXPECT_EQ(backend.Calls(JoinPath)[0].body->GetInt("level", -1), Tournament()->FarthestUnlockedLevelNumber());
    EXPECT_EQ(backend.Calls(JoinPath)[0].body->GetString("featureId"), "star-tournament-0");
    const auto data = Tournament()->CustomInstanceData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->JoinedId(), "star-tournament-0");
    EXPECT_FALSE(data->startedViewPresented);
    EXPECT_TRUE(Tournament()->IsStarTournamentActive());
    // NoResult, which a fresh state reads as -100, lies outside the results that the backend
    // answers with, where 0 is a real value.
    EXPECT_EQ(local.ReceivedResult(), StarTournamentLocalPersistedState::NoResult);
    EXPECT_FALSE(local.HasReceivedFinalStatus());
    EXPECT_EQ(local.PersistedUnsubmittedStars(), 0);
    EXPECT_EQ(local.LocalState().entry.deviceId, DeviceId());
    EXPECT_EQ(local.LocalState().entries.size(), 5u);
    EXPECT_EQ(Tournament()->OwnRank(), 3) << "ties keep the backend's order";

    // The next popup run announces it, and only then.
    const auto started = New<StarTournamentStartedPopup>(Tournament());
    map::PopupFlow flow(started, {});
    started->TryShowPopup(-1, flow);
    EXPECT_EQ(flow.NumberOfPopups(), 1);
}

TEST_F(StarTournamentTest, RanksGoByStarsAndBothIdsAndRewardsByTheirRank)
{
    Join();
    std::vector<std::string> order;
    // The device id is swapped for "me" because it belongs to the account and is not a fixed text.
    for (const StarTournamentEntry& entry : Tournament()->GetAllParticipants())
        order.push_back(entry.deviceId == DeviceId() ? "me" : entry.deviceId);
    EXPECT_THAT(order, ElementsAre("a", "b", "me", "c", "d"));
    // The fields are user id, device id, stars and level. Stars of 0 do not disturb the lookup,
    // which goes by the two ids.
    EXPECT_EQ(Tournament()->GetRank({"ua", "a", 0, 0}), 1);
    EXPECT_EQ(Tournament()->GetRank({"", "a", 0, 0}), -1) << "both ids must match";
    EXPECT_EQ(Tournament()->GetRank({"", "nobody", 0, 0}), -1);
    // Rewards are looked up by rank counted from 1: rank 2 pays 150, and rank 4 has nothing.
    ASSERT_TRUE(Tournament()->GetReward(2));
    EXPECT_EQ(Tournament()->GetReward(2)->items.front().amount, 150);
    EXPECT_FALSE(Tournament()->GetReward(4));
    EXPECT_EQ(Tournament()->GetRewardsAmount(), 3);
}

TEST_F(StarTournamentTest, AGainIsClampedAndAFailedSubmissionTravelsWithTheNext)
{
    Join();
    // Each gain is clamped by itself to 0 to 3 before it is added, which gives 3 + 0 + 0 = 3.
    // Clamping only the sum would give 2. The three calls leave in a single request.
    Tournament()->Cloud().Submit(4);
    Tournament()->Cloud().Submit(0);
    Tournament()->Cloud().Submit(-2);
    ASSERT_TRUE(
        StepUntil([&] { return backend.Calls(SubmitPath).size() == 1 && !Tournament()->Cloud().IsSubmitting(); }));
    EXPECT_THAT(SentStars(), ElementsAre(3));

    // The refused 2 stars are kept, and the next gain of 1 goes out together with them as 3. Only
    // the accepted request clears the store.
    backend.Script(std::string(SubmitPath), R"({"returnCode": -3})");
    Submit(2);
    EXPECT_EQ(Tournament()->LocalPersistedState().PersistedUnsubmittedStars(), 2);
    backend.Script(std::string(SubmitPath), [](const StandInBackend::Call&) { return JsonMap::Of({}); });
    Submit(1);
    EXPECT_THAT(SentStars(), ElementsAre(3, 2, 3));
    EXPECT_EQ(Tournament()->LocalPersistedState().PersistedUnsubmittedStars(), 0);
}

TEST_F(StarTournamentTest, ASecondSubmissionWaitsForTheFirstAndLosesNoStars)
{
    Join();
    const auto first = New<Fiber>(Tournament()->Cloud().SubmitScore(2, {}));
    // One step gets the first submission under way before the second begins, so the two really
    // overlap.
    first->Step();
    const auto second = New<Fiber>(Tournament()->Cloud().SubmitScore(1, {}));
    second->Step();
    ASSERT_TRUE(StepUntil([&] { return first->IsTerminated() && second->IsTerminated(); }));
    // The second request carries 1 and not 3: stars that are already on their way must not be sent
    // twice.
    EXPECT_THAT(SentStars(), ElementsAre(2, 1)) << "the stars gained in flight go with the second";
    EXPECT_EQ(Tournament()->LocalPersistedState().PersistedUnsubmittedStars(), 0);
}

TEST_F(StarTournamentTest, ALevelStartedBeforeTheJoinCountsItsOwnStartingStars)
{
    // A lost replay of level 4, which holds 3 stars, whose join is answered only once the level runs.
    EmitLevel(board::GameEventType::LevelStarted, 3);
    Join();
    EmitLevel(board::GameEventType::LevelEnded, 3);
    // A request that must not come cannot be waited for, so a fixed number of steps gives it time
    // to show up.
    Step(30);
    EXPECT_TRUE(SentStars().empty());
    EXPECT_EQ(Tournament()->ActiveLevel().starsToShow, 0);

    // Level 6 has none yet.
    EmitLevel(board::GameEventType::LevelStarted, 5);
    // Set between start and end, as a win does. The gain is the difference, 2 - 0 = 2.
    level::LevelProxy(map::MapIdentifier::Main, {5}).SetStars(2);
    EmitLevel(board::GameEventType::LevelEnded, 5);
    ASSERT_TRUE(StepUntil([&] { return !backend.Calls(SubmitPath).empty() && !Tournament()->Cloud().IsSubmitting(); }));
    EXPECT_THAT(SentStars(), ElementsAre(2));
    EXPECT_EQ(Tournament()->ActiveLevel().starsToShow, 2);
}

TEST_F(StarTournamentTest, MergesKeepTheSharedIdAndTheLocalOldRecordUnlessBothNameOneInstance)
{
    const auto merge = [](std::optional<std::string> mine, bool mineShown, std::optional<std::string> theirs,
                          bool theirsShown) {
        const auto a = New<StarTournamentInstanceCustomData>();
        const auto b = New<StarTournamentInstanceCustomData>();
        const auto into = New<StarTournamentInstanceCustomData>();
        a->joinedInstanceId = std::move(mine);
        a->startedViewPresented = mineShown;
        b->joinedInstanceId = std::move(theirs);
        b->startedViewPresented = theirsShown;
        Tournament()->MergeFeatureInstanceStates(into, a, b);
        return fmt::format("{}:{}", into->JoinedId(), into->startedViewPresented);
    };
    // An unset id and an empty one both read as "", and either gives way to a real id. The started
    // flag is true when either side has it.
    EXPECT_EQ(merge(std::nullopt, false, std::nullopt, false), ":false");
    EXPECT_EQ(merge(std::nullopt, false, "x", true), "x:true");
    EXPECT_EQ(merge("x", false, "", false), "x:false");
    EXPECT_EQ(merge("x", false, "x", false), "x:false");
    // Two different ids leave none, because the device cannot be in both instances, while the
    // shown flag still carries over.
    EXPECT_EQ(merge("x", true, "y", false), ":true");

    const auto typed = [](std::optional<OldStartTournamentInfo> mine, std::optional<OldStartTournamentInfo> theirs) {
        const auto a = New<StarTournamentTypeCustomData>();
        const auto b = New<StarTournamentTypeCustomData>();
        const auto into = New<StarTournamentTypeCustomData>();
        // Emptied first, so that "none" and every other result can only come from the merge.
        into->oldTournamentInfo.reset();
        a->oldTournamentInfo = std::move(mine);
        b->oldTournamentInfo = std::move(theirs);
        Tournament()->MergeFeatureTypeState(into, a, b);
        return into->oldTournamentInfo ? fmt::format("{}:{}:{}", into->oldTournamentInfo->featureId,
                                                     into->oldTournamentInfo->needToShowEndedViewOldTournament,
                                                     into->oldTournamentInfo->rewardForOldTournament.rank)
                                       : std::string("none");
    };
    // The second field is the flag for an ended view that is still to be shown, and the number
    // that opens the third is the rank. The results below read id, flag and rank.
    const OldStartTournamentInfo x1("x", 1, {2, {{"Coin", 150}}});
    const OldStartTournamentInfo x0("x", 0, {3, {{"Coin", 80}}});
    const OldStartTournamentInfo y1("y", 1, {1, {{"Coin", 250}}});
    // The rank stays 2 from the local record and only the flag turns to 0, so a record already
    // dealt with on the other side does not pay again.
    EXPECT_EQ(typed(x1, x0), "x:0:2") << "the same instance takes the other's flag";
    EXPECT_EQ(typed(x0, y1), "x:0:3") << "another instance keeps the local record whole";
    EXPECT_EQ(typed(std::nullopt, y1), "y:1:1");
    EXPECT_EQ(typed(std::nullopt, std::nullopt), "none");
}

TEST_F(StarTournamentTest, AStoredRecordOfAnotherFormIsAnEmptyStateAndAFreshInstallReadsTheDefaults)
{
    // The text is stored signed, so it is the form that is wrong: a list where an object is
    // expected. It is written before the state is built, so that the state finds it.
    runtime::VelmoraPlayerPrefs::SetSignedString(StarTournamentLocalPersistedState::NetworkStateKey, "[1, 2]");
    StarTournamentLocalPersistedState fresh(TheAccount());
    EXPECT_TRUE(fresh.LocalState().entries.empty());
    EXPECT_EQ(fresh.LocalState().entry.stars, 0);
    EXPECT_EQ(fresh.ReceivedResult(), -100);
    EXPECT_EQ(fresh.PersistedUnsubmittedStars(), 0);
    EXPECT_FALSE(fresh.HasReceivedFinalStatus());

    // Without an own entry the last owned element wins; with none owned the previous own entry stays.
    const std::string me = DeviceId();
    fresh.UpdateState(std::vector<StarTournamentEntry>{{"", me, 1, 0}, {"", "x", 2, 0}, {"", me, 4, 0}}, std::nullopt,
                      std::nullopt);
    EXPECT_EQ(fresh.LocalState().entry.stars, 4);
    fresh.UpdateState(std::vector<StarTournamentEntry>{{"", "x", 2, 0}}, std::nullopt, std::nullopt);
    EXPECT_EQ(fresh.LocalState().entry.stars, 4);
    EXPECT_FALSE((StarTournamentEntry{"", "", 0, 0}.IsOwnedByDeviceOrUser("", ""))) << "empty ids never match";
}

class StarTournamentEndTest : public StarTournamentTest
{
protected:
    // Marks the start as shown without running its popup, which these tests do not look at.
    void Announce()
    {
        Join();
        Tournament()->CustomInstanceData()->startedViewPresented = true;
    }

    /// Past the instance's end on both clocks, with the final status fetched.
    void EndOnBothClocks()
    {
        // 1900 seconds go past the instance's 1800. Synchronize and SyncTime each bring one clock
        // up to date, and both are needed before the tournament counts as over. Only then does the
        // fade to black fetch the final status, which the wait confirms.
        backend.Skip(1900);
        Synchronize();
        liveops::FeatureManager::StabilizedTime::SyncTime(*liveops::FeatureManager::Instance());
        ASSERT_TRUE(Tournament()->ShouldEndTournament());
        Tournament()->FadeToBlack();
        ASSERT_TRUE(StepUntil([] { return Tournament()->LocalPersistedState().HasReceivedFinalStatus(); }));
    }

    static Ref<Fiber> Sync()
    {
        Tournament()->Cloud().SyncStatus();
        return nullptr;
    }

    static std::string MessageShown()
    {
        // Views are settled first, so each call also moves the game on, and polling it makes
        // progress. An empty text stands for no box on screen.
        SettleViews();
        const auto box = ui::UIViewManager::Instance()->FindView<popups::MessageBoxView>();
        return box ? box->Owner()->FindDescendant("Message")->GetComponentInChildren<ui::UILabel>()->Text() : "";
    }
};

TEST_F(StarTournamentEndTest, APresentedSecondPlaceIsPaidOnceAndEndsTheInstanceInThePayingStep)
{
    // One star more than "b" puts the player second alone, which is worth 150 coins.
    ownStars = 6;
    Announce();
    EndOnBothClocks();
    int presents = 0;
    backend.Script(std::string(PresentPath), [this, &presents](const StandInBackend::Call&) {
        ++presents;
        auto answer = Group("star-tournament-0");
        // Only the first request is answered with 1; a repeated one would get 2. The counter at
        // the end shows that no second request was made.
        answer->Set("presentResult", Any(presents == 1 ? 1 : 2));
        return answer;
    });
    // Read before the claim, so the check is on the difference and does not depend on the starting
    // balance.
    const int coins = player_state::InventoryManager::Instance()->GetAmount("Coin");
    Tournament()->Cloud().SyncStatus();
    ASSERT_TRUE(
        StepUntil([] { return bool(ui::UIViewManager::Instance()->FindView<popups::StarTournamentRewardView>()); }));
    SettleViews();
    Tap("Claim");
    // A single step has to both pay and end the instance. If they were steps apart, a kill in
    // between could leave a paid instance that pays again.
    Step();
    EXPECT_EQ(player_state::InventoryManager::Instance()->GetAmount("Coin"), coins + 150);
    EXPECT_FALSE(Tournament()->ActivatedInstance()) << "ended in the step that paid";
    StarTournamentLocalPersistedState& local = Tournament()->LocalPersistedState();
    EXPECT_EQ(local.ReceivedResult(), -100);
    EXPECT_FALSE(local.HasReceivedFinalStatus());
    EXPECT_EQ(local.PersistedUnsubmittedStars(), 0);
    // The rest of the routine runs out before the coins are compared again, which catches a second
    // payment made later.
    ASSERT_TRUE(StepUntil([] { return !Tournament()->Cloud().IsSyncing(); }));
    EXPECT_EQ(player_state::InventoryManager::Instance()->GetAmount("Coin"), coins + 150);
    EXPECT_EQ(presents, 1);
}

TEST_F(StarTournamentEndTest, AnEndedInstanceTheBackendStillRunsIsRefreshedAndStays)
{
    Announce();
    EndOnBothClocks();
    backend.Script(std::string(PresentPath), R"({"presentResult": 0})");
    // Drops the requests of the join and the final status, so the counts below cover this
    // synchronization alone.
    backend.ClearCalls();
    Tournament()->Cloud().SyncStatus();
    ASSERT_TRUE(StepUntil([] { return !MessageShown().empty(); }));
    EXPECT_EQ(MessageShown(), "Star Tournament is still active, please try again later.");
    // On the answer 0, still running, the client fetches the features and the status once each,
    // and it keeps the instance.
    EXPECT_EQ(backend.Calls("/game/v1/features/get").size(), 1u);
    EXPECT_EQ(backend.Calls(StatusPath).size(), 1u);
    EXPECT_TRUE(Tournament()->ActivatedInstance());
    EXPECT_FALSE(ui::UIViewManager::Instance()->FindView<popups::ProgressView>()) << "Loading... has closed";
}

TEST_F(StarTournamentEndTest, AFailedStatusShowsOneErrorAndNoLeaderboard)
{
    Announce();
    backend.Script(std::string(StatusPath), R"({"returnCode": -3})");
    Tournament()->Cloud().SyncStatus();
    ASSERT_TRUE(StepUntil([] { return !MessageShown().empty(); }));
    EXPECT_EQ(MessageShown(), "Something went wrong, please try again later.");
    EXPECT_FALSE(ui::UIViewManager::Instance()->FindView<StarTournamentLeaderboardView>());
    // The routine goes on once the box is closed, so the leaderboard is looked for a second time
    // after it has ended.
    Tap("MessageBoxView/Button0");
    ASSERT_TRUE(StepUntil([] { return !Tournament()->Cloud().IsSyncing(); }));
    SettleViews();
    EXPECT_FALSE(ui::UIViewManager::Instance()->FindView<StarTournamentLeaderboardView>());
}

TEST_F(StarTournamentEndTest, AnOldRecordIsForgottenAndSavedInTheStepThatPaysIt)
{
    const auto typeData = Tournament()->TypeData();
    ASSERT_TRUE(typeData);
    // The prize is a booster on purpose: an old record pays its first amount in coins, whatever
    // the item type.
    typeData->oldTournamentInfo = OldStartTournamentInfo("old-1", 1, {2, {{"BoosterBomb", 150}}});
    const int coins = player_state::InventoryManager::Instance()->GetAmount("Coin");
    map::PopupFlow flow(New<StarTournamentOldEndedPopup>(Tournament()), {});
    const auto popup = New<StarTournamentOldEndedPopup>(Tournament());
    popup->TryShowPopup(-1, flow);
    ASSERT_EQ(flow.NumberOfPopups(), 1);
    EXPECT_TRUE(typeData->oldTournamentInfo->IsWaiting()) << "nothing changes before the popup runs";

    const auto fiber = New<Fiber>(popup->Pay(*typeData->oldTournamentInfo));
    // One step must pay and clear the waiting flag together, so that a record already paid cannot
    // come up again.
    fiber->Step();
    EXPECT_EQ(player_state::InventoryManager::Instance()->GetAmount("Coin"), coins + 150)
        << "the first amount, as coins";
    EXPECT_FALSE(typeData->oldTournamentInfo->IsWaiting());
    EXPECT_EQ(MessageShown(), "You took a 2 place at previous Star Tournament and won 150 coins");

    // A record without a usable prize is dropped without a word.
    typeData->oldTournamentInfo = OldStartTournamentInfo("old-2", 1, {1, {{"Coin", 0}}});
    map::PopupFlow silent(popup, {});
    popup->TryShowPopup(-1, silent);
    EXPECT_EQ(silent.NumberOfPopups(), 0);
    // Nothing is shown for an amount of 0, yet the flow still has to run, because that is when the
    // record is dropped.
    EXPECT_TRUE(silent.NeedsToRun());
}

/// Five configured prizes, the last without items, against a row template with three badges and three pictures.
class StarTournamentLeaderboardTest : public StarTournamentTest
{
protected:
    void SetUp() override
    {
        // Overridden before the base SetUp boots the game. The extra rivals must be set before
        // Join as well, since that is when the standings are requested.
        OverrideConfiguration("StarTournamentConfig", R"({"Enabled": true, "LevelRequired": 3, "Rewards": [
            {"Rank": 1, "Items": [{"Type": "Coin", "Amount": 250}]}, {"Rank": 2, "Items": [{"Type": "Coin", "Amount": 150}]},
            {"Rank": 3, "Items": [{"Type": "Coin", "Amount": 80}]}, {"Rank": 4, "Items": [{"Type": "Coin", "Amount": 40}]},
            {"Rank": 5, "Items": []}]})");
        // Twelve more make 17 rows with the five fixed ones, enough to scroll the player's third
        // row out of sight.
        extraRivals = 12;
        StarTournamentTest::SetUp();
        Join();
        FiberCtrl::Pool().Run(Tournament()->Provider()->ShowLeaderboard());
        SettleViews();
        // Looked up only after the views have settled. The reference is weak, so it must be
        // fetched again whenever the leaderboard is reopened.
        view = ui::UIViewManager::Instance()->FindView<StarTournamentLeaderboardView>();
    }

    Ref<StarTournamentLeaderboardItem> Row(int rank) const
    {
        const auto row = view->Owner()->FindDescendant(fmt::format("Row{}", rank));
        // Null when no such row exists, which the tests check before they read from it.
        return row ? row->GetComponent<StarTournamentLeaderboardItem>().Lock() : nullptr;
    }

    // A missing object counts as not shown, so a part the row lacks and a part it hides give the
    // same answer.
    static bool Shown(const Weak<SceneObject>& object) { return object && object->IsActiveInHierarchy(); }
    // Takes widgets, whose visibility is that of the scene object they sit on.
    static bool Shown(const auto& widget) { return widget && widget->Owner()->IsActiveInHierarchy(); }

    Weak<StarTournamentLeaderboardView> view;
};

TEST_F(StarTournamentLeaderboardTest, PrizeRanksBeyondTheTemplatesListsShowWhatTheyHave)
{
    ASSERT_TRUE(view);
    struct Case
    {
        int rank;
        bool badge;
        std::string prize;
    };
    // Rank 4 has a prize but no fourth badge or picture, so only its label shows. Rank 5 has no
    // items and shows neither. The lookup by rank must not run past the end of the template's
    // lists.
    for (const Case& c :
         {Case{1, true, "250\ncoins"}, Case{3, true, "80\ncoins"}, Case{4, false, "40\ncoins"}, Case{5, false, ""}})
    {
        const auto row = Row(c.rank);
        ASSERT_TRUE(row) << c.rank;
        EXPECT_EQ(Shown(row->LeaderIcon()), c.badge) << c.rank;
        EXPECT_EQ(Shown(row->PrizeSprite()), c.badge) << c.rank;
        EXPECT_EQ(Shown(row->PrizeLabel()), !c.prize.empty()) << c.rank;
        if (!c.prize.empty())
            EXPECT_EQ(row->PrizeLabel()->Text(), c.prize) << c.rank;
    }
    EXPECT_EQ(Row(3)->LeaderIcon()->SpriteName(), "ticket-bronze");
}

TEST_F(StarTournamentLeaderboardTest, NamesLevelsAndThePinnedRow)
{
    ASSERT_TRUE(view);
    EXPECT_EQ(Row(1)->UserName()->Text(), "Anna") << "the first word of the display name";
    EXPECT_EQ(Row(3)->UserName()->Text(), "You");
    // The player's own level comes from the game's progress and not from the maxLevel of 5 in the
    // standings. Rivals show the value that the backend sent, such as 7 for "b".
    EXPECT_EQ(
        Row(3)->LevelLabel()->Text(),
        fmt::format("Level {}", level::MainProgressionManager::Instance()->GetFarthestCompletedLevelHumanNumber()));
    EXPECT_EQ(Row(2)->LevelLabel()->Text(), "Level 7");
    const std::string made = Row(2)->UserName()->Text();
    // "b" has no display name, so one is made from the device id. It has to be the same on every
    // call, or a rival would change names between two openings.
    EXPECT_EQ(made, StarTournamentLeaderboardItem::RandomNameFor("b"));
    EXPECT_FALSE(made.empty());

    // The player's row is in sight at first; scrolled far away, the pinned copy takes its place.
    EXPECT_FALSE(Shown(view->PinnedRow()));
    // 16 is the last of the 17 rows. The steps after it give the list time to move before the
    // pinned copy is checked.
    view->ItemList()->SetScrollToItem(16);
    Step(5);
    EXPECT_TRUE(Shown(view->PinnedRow()));
    view->ItemList()->SetScrollToItem(0);
    Step(5);
    EXPECT_FALSE(Shown(view->PinnedRow()));

    // Closing and reopening builds the view anew, so the equal name comes from the id and not from
    // a label that was still there.
    view->Owner()->GetComponent<ui::UIView>()->Close(0);
    SettleViews();
    FiberCtrl::Pool().Run(Tournament()->Provider()->ShowLeaderboard());
    SettleViews();
    view = ui::UIViewManager::Instance()->FindView<StarTournamentLeaderboardView>();
    EXPECT_EQ(Row(2)->UserName()->Text(), made) << "the same made-up name every time";
}

} // namespace
} // namespace fizzmere::events

#include "board/session/GameEventManager.h"
#include "cloud/records/LevelDashRecords.h"
#include "engine/resources/Resources.h"
#include "events/level_dash/LevelDashManager.h"
#include "events/level_dash/LevelDashMapButton.h"
#include "events/level_dash/LevelDashViewController.h"
#include "events/level_dash/LevelDashViews.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/features/FeatureManager.h"
#include "map/side_buttons/SideButtonsArea.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/dialogs/MessageBoxView.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/ViewTest.h"
#include "tests/support/Widgets.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIListPanel.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

#include <gmock/gmock.h>

namespace fizzmere::events {
namespace {

using cloud::ReturnCode;
using testing::ElementsAre;

constexpr std::string_view joinPath = "/game/v1/level-dash/join";
constexpr std::string_view statusPath = "/game/v1/level-dash/status";
constexpr std::string_view submitPath = "/game/v1/level-dash/submit-score";
constexpr std::string_view rewardPath = "/game/v1/level-dash/reward-status";

/// What a sync asked the views to show, as "view:error".
using Shown = std::shared_ptr<std::vector<std::string>>;

// The arguments are taken by value because a coroutine keeps copies of those in its frame;
// references could dangle once the callback that made it has returned.
Routine Record(Shown shown, SyncResultView view, ReturnCode error)
{
    shown->push_back(fmt::format("{}:{}", static_cast<int>(view), static_cast<int>(error)));
    co_return;
}

/// The game with the stand-in's level dashes "dash-{n}", one after the other from a minute before the backend's start.
class LevelDashTest : public OnlineGameTest
{
protected:
    // One length serves as both period and duration, so dashes follow each other without a gap.
    // Level 10 is completed before the lists are refreshed, so the dash meets a player who already
    // stands there.
    void BootWithADash(int lasting = 3600)
    {
        BootOnline();
        backend.ScheduleFeature(*JsonMap::Of({{"id", "dash-{n}"},
                                              {"type", "level-dash"},
                                              {"every", lasting},
                                              {"from", -60},
                                              {"lasting", lasting},
                                              {"maxDuration", lasting},
                                              {"metaVersion", 0}}));
        CompleteUpTo(10);
        RefreshFeatures();
    }

    // The update runs over several steps; returning before it ends would leave a case without its
    // dash.
    static void RefreshFeatures()
    {
        const auto features = liveops::FeatureManager::Instance();
        features->UpdateFeatureLists();
        ASSERT_TRUE(StepUntil([&] { return !features->IsUpdatingFeatureList(); }));
    }

    /// The farthest completed level becomes this one.
    static void CompleteUpTo(int humanNumber)
    {
        // Human numbers count from 1 and the developer call from 0: for 10 it gets 9, and a join
        // then reports level 10.
        level::MainProgressionManager::Instance()->Developer_CompleteLevels(humanNumber - 1, 1, false);
    }

    static Ref<LevelDashManager> Dash() { return LevelDashManager::Find(); }
    static std::string DeviceId() { return TheAccount()->GetCloudDevice()->cloudId; }

    // Brings the dash as far as joined and no further: the start level stays at -1 until
    // StartFeature is called, which most cases do themselves.
    void Join()
    {
        Dash()->FadeToBlack();
        ASSERT_TRUE(StepUntil([] { return Dash()->IsActiveOnClient(); }));
        Step(2);
    }

    // Other and Mine differ by device id alone and leave the user id unset, so ownership in these
    // lists is decided by the device.
    static LevelDashEntry Other(std::string deviceId, int level) { return {.deviceId = deviceId, .maxLevel = level}; }
    static LevelDashEntry Mine(int level) { return {.deviceId = DeviceId(), .maxLevel = level}; }

    /// Runs a sync to its end and gives what it asked to show.
    static std::vector<std::string> Sync()
    {
        const Shown shown = std::make_shared<std::vector<std::string>>();
        // The callback holds the list by shared pointer, so a late call would still write to
        // living memory. A sync that shows nothing gives an empty list.
        Dash()->SyncStatus([shown](SyncResultView view, ReturnCode error) { return Record(shown, view, error); });
        EXPECT_TRUE(StepUntil([] { return !Dash()->IsSyncing(); }));
        return *shown;
    }

    // The progress is raised before the event goes out, because the event carries the farthest
    // completed level as read at that moment.
    void CompleteFirstTime(int humanNumber)
    {
        CompleteUpTo(humanNumber);
        const auto progression = level::MainProgressionManager::Instance();
        Built<board::IGameEventManager>()->Emit(board::GameEventType::MainLevelCompletedFirstTime,
                                                Any(progression->GetFarthestCompletedLevelProxy()), humanNumber);
    }

    static int Coins() { return player_state::InventoryManager::Instance()->GetAmount("Coin"); }

    /// Settles the views until a flow has put the leaderboard up; false when it never shows.
    static bool LeaderboardShows()
    {
        // Views are settled on each step, since the flow under test opens the leaderboard some
        // steps after it begins.
        return StepUntil([] {
            SettleViews();
            return ui::UIViewManager::Instance()->FindView<LevelDashLeaderboardView>().Get() != nullptr;
        });
    }
};

TEST_F(LevelDashTest, AFadeJoinsWithTheFarthestCompletedLevelAndTheStartIsRecorded)
{
    BootWithADash();
    ASSERT_TRUE(Dash()->ShouldStart());
    Join();

    const auto joins = backend.Calls(joinPath);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].body->GetString("featureId"), "dash-0");
    EXPECT_EQ(joins[0].body->GetInt("level"), 10);
    EXPECT_EQ(Dash()->CustomInstanceData()->joinedInstanceId, "dash-0");
    // -1 marks a dash that is joined but not yet started; StartFeature below turns it into 10.
    EXPECT_EQ(Dash()->CustomInstanceData()->startLevel, -1);
    EXPECT_EQ(Dash()->GetAllEntries().size(), 10u) << "the player and nine rivals";
    EXPECT_EQ(Dash()->LocalState().entry.deviceId, DeviceId());
    EXPECT_EQ(Dash()->GetMyRank(), 1) << "everybody starts at the player's level";

    Dash()->StartFeature();
    EXPECT_EQ(Dash()->CustomInstanceData()->startLevel, 10);
    EXPECT_TRUE(Dash()->HasPresentedStartView());
    EXPECT_TRUE(Dash()->IsActive());

    // The join is not sent again; a fade while the dash runs refreshes the leaderboard.
    backend.ClearCalls();
    Dash()->FadeToBlack();
    ASSERT_TRUE(StepUntil([&] { return backend.Calls(statusPath).size() == 1; }));
    EXPECT_TRUE(backend.Calls(joinPath).empty());
}

TEST_F(LevelDashTest, AFirstCompletionSubmitsTheFarthestLevelAndAReplayNothing)
{
    BootWithADash();
    Join();
    Dash()->StartFeature();
    backend.ClearCalls();

    CompleteFirstTime(11);
    ASSERT_TRUE(StepUntil([&] { return backend.Calls(submitPath).size() == 1; }));
    EXPECT_EQ(backend.Calls(submitPath)[0].body->GetInt("levelId"), 11);

    // The event reports the end of level 10, which was completed before. Thirty steps give an
    // unwanted submit time to turn up before the count is checked again.
    Built<board::IGameEventManager>()->Emit(board::GameEventType::LevelEnded, Any(10));
    Step(30);
    EXPECT_EQ(backend.Calls(submitPath).size(), 1u);
    EXPECT_EQ(backend.LevelDashes().LevelAndStarsOf("dash-0", DeviceId())->first, 11);
}

TEST_F(LevelDashTest, RanksAreDenseAndTiesKeepTheBackendsOrder)
{
    BootWithADash();
    Join();
    // The list arrives unsorted as 39, 35, 41, 39. Sorted by level it reads 41, 39, 39, 35, and b
    // stays ahead of c because it came first.
    Dash()->UpdateLocalPersistableState(std::vector{Other("b", 39), Mine(35), Other("a", 41), Other("c", 39)},
                                        std::nullopt, std::nullopt);

    std::vector<std::string> order;
    for (const LevelDashEntry& entry : Dash()->GetAllEntries())
        order.push_back(entry.deviceId == DeviceId() ? "me" : entry.deviceId);
    EXPECT_THAT(order, ElementsAre("a", "b", "c", "me"));
    EXPECT_EQ(Dash()->GetRank("a", ""), 1);
    EXPECT_EQ(Dash()->GetRank("b", ""), 2);
    EXPECT_EQ(Dash()->GetRank("c", ""), 2);
    // Dense ranks leave no gap after a tie: the two at 39 share rank 2, and 35 follows with 3, not
    // 4.
    EXPECT_EQ(Dash()->GetMyRank(), 3);
    ASSERT_TRUE(Dash()->GetMyReward());
    EXPECT_EQ(Dash()->GetMyReward()->rank, 3);
    EXPECT_EQ(Dash()->GetAllOtherEntries().size(), 3u);
    EXPECT_EQ(Dash()->LocalState().entry.maxLevel, 35) << "the own entry follows the list";

    Dash()->UpdateLocalPersistableState(std::vector{Other("a", 41)}, std::nullopt, std::nullopt);
    // A list without the player's device gives rank -1, and with it no reward.
    EXPECT_EQ(Dash()->GetMyRank(), -1);
    EXPECT_FALSE(Dash()->GetMyReward());
}

TEST_F(LevelDashTest, MergesFollowTheStartLevelsAndTheJoinedIds)
{
    BootWithADash();
    // Three groups of start level, reward status and joined id: the current record, the cloud's,
    // and the expected merge.
    struct Case
    {
        int currentStart;
        LevelDashRewardStatus currentStatus;
        std::string currentId;
        int cloudStart;
        LevelDashRewardStatus cloudStatus;
        std::string cloudId;
        int start;
        LevelDashRewardStatus status;
        std::string id;
    };
    using S = LevelDashRewardStatus;
    // The higher start level wins together with its status, as 15 over 12. At equal levels
    // PreviouslyPresented wins over Presented. A cloud start of 0 acts as a reset: even against 7
    // it gives -1 and Default, whereas a cloud start of -1 simply loses. Ids merge apart from
    // that: one empty id yields to the other, equal ones stay, and two different ones, "a" and
    // "b", give an empty id.
    for (const Case& c : {
             Case{12, S::Presented, "a", 12, S::PreviouslyPresented, "a", 12, S::PreviouslyPresented, "a"},
             Case{12, S::Presented, "a", 15, S::TournamentActive, "", 15, S::TournamentActive, "a"},
             Case{-1, S::Default, "", 0, S::Presented, "b", -1, S::Default, "b"},
             Case{-1, S::Default, "a", 9, S::NoValidEntry, "b", 9, S::NoValidEntry, ""},
             Case{7, S::Unknown, "", -1, S::Presented, "", 7, S::Unknown, ""},
             Case{7, S::Unknown, "a", 0, S::Presented, "a", -1, S::Default, "a"},
         })
    {
        SCOPED_TRACE(c.currentStart * 100 + c.cloudStart);
        const auto current = New<LevelDashInstanceCustomData>();
        current->startLevel = c.currentStart;
        current->receivedRewardStatus = c.currentStatus;
        current->joinedInstanceId = c.currentId;
        // Set on the current side so that the check below can show that a merge does not carry the
        // flag over.
        current->hasReceivedFinalStatus = true;
        const auto cloud = New<LevelDashInstanceCustomData>();
        cloud->startLevel = c.cloudStart;
        cloud->receivedRewardStatus = c.cloudStatus;
        cloud->joinedInstanceId = c.cloudId;
        const auto merged = New<LevelDashInstanceCustomData>();
        Dash()->MergeFeatureInstanceStates(merged, current, cloud);
        EXPECT_EQ(merged->startLevel, c.start);
        EXPECT_EQ(merged->receivedRewardStatus, c.status);
        EXPECT_EQ(merged->joinedInstanceId, c.id);
        EXPECT_FALSE(merged->hasReceivedFinalStatus);
    }

    // A rank still stored on one side outlives the -1 of the other, so merging -1 with 2 gives 2.
    const auto paidHere = New<LevelDashTypeCustomData>();
    paidHere->myRankForPreviousLevelDash = -1;
    const auto pendingThere = New<LevelDashTypeCustomData>();
    pendingThere->myRankForPreviousLevelDash = 2;
    const auto merged = New<LevelDashTypeCustomData>();
    Dash()->MergeFeatureTypeState(merged, paidHere, pendingThere);
    EXPECT_EQ(merged->myRankForPreviousLevelDash, 2);
}

TEST_F(LevelDashTest, TheRecordsKeepTheirKeysAndReadStatusesByNumberOrName)
{
    BootWithADash();
    // The text is compared whole, so a renamed key, a changed default or another key order fails
    // here. A new record has start level -1 and status number -100.
    EXPECT_EQ(runtime::JsonSerializer::Encode(*New<LevelDashInstanceCustomData>()),
              R"({"jid":"","sl":-1,"rr":-100,"hrfs":false,"sv":1})");
    // The extra key "irjr" is ignored, 2 is read as a status number, and a name that matches no
    // status becomes Unknown instead of failing the record.
    for (const auto& [text, status] : {std::pair{R"({"rr":"Presented","irjr":true})", LevelDashRewardStatus::Presented},
                                       {R"({"rr":2})", LevelDashRewardStatus::PreviouslyPresented},
                                       {R"({"rr":"Lost"})", LevelDashRewardStatus::Unknown}})
        EXPECT_EQ(runtime::JsonSerializer::Decode<LevelDashInstanceCustomData>(text)->receivedRewardStatus, status)
            << text;

    // The backend's id has 64 bits and the entry keeps the low 32, so 2^32 + 7 becomes 7.
    const auto entry = LevelDashEntry::From(cloud::LevelDashEntryDTO{
        .userId = std::nullopt, .deviceId = "d1", .maxLevel = 4, .tournamentId = (std::int64_t{1} << 32) + 7});
    EXPECT_EQ(entry->tournamentId, 7);
    EXPECT_TRUE(entry->IsOwnedByDeviceOrUser("d1", "u9"));
    // Empty ids match nothing. Otherwise an entry without ids would belong to a player who has
    // none yet.
    EXPECT_FALSE(LevelDashEntry{}.IsOwnedByDeviceOrUser("", ""));
    const LevelDashEntry ofUser{.userId = "u1", .deviceId = "d2"};
    // One matching id is enough: the user is the same although the device is another.
    EXPECT_TRUE(ofUser.IsOwnedByDeviceOrUser("d1", "u1"));
}

TEST_F(LevelDashTest, AWriteOfNoLeaderboardKeepsTheCachedOne)
{
    BootWithADash();
    Join();
    const std::size_t count = Dash()->GetAllEntries().size();
    Dash()->SetLocalState(std::nullopt);
    Dash()->UpdateLocalPersistableState(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(Dash()->GetAllEntries().size(), count) << "a write of none leaves the cached copy";
}

TEST_F(LevelDashTest, TheSyncRefreshesTheListsOnAnOldVersionAndReportsOtherFailures)
{
    BootWithADash();
    Join();
    Dash()->StartFeature();

    // Clearing the calls forgets what was recorded but leaves the queued failure in place, so the
    // submit within the sync still meets it.
    backend.FailNext(std::string(submitPath), -8);
    backend.ClearCalls();
    // After the -8 the sync fetches the feature lists and goes on to the status, so it ends in a
    // shown result without an error.
    EXPECT_THAT(Sync(), ElementsAre("0:0"));
    EXPECT_EQ(backend.Calls("/game/v1/features/get").size(), 1u) << "an old version refreshes the lists once";
    EXPECT_EQ(backend.Calls(statusPath).size(), 1u);

    backend.FailNext(std::string(statusPath), -7);
    EXPECT_THAT(Sync(), ElementsAre("2:-10000")) << "a failed status reads as a lost connection";

    backend.FailNext(std::string(submitPath), -7);
    backend.ClearCalls();
    // A failed submit keeps its own code, -7, unlike a failed status, which was shown as -10000
    // above.
    EXPECT_THAT(Sync(), ElementsAre("2:-7"));
    EXPECT_TRUE(backend.Calls(statusPath).empty()) << "the sync stops at its first failure";
}

TEST_F(LevelDashTest, TheEndWaitsForAFinalStatusThenPaysTheRankOnce)
{
    // Ten minutes: the rivals climb a few levels at most.
    BootWithADash(600);
    Join();
    Dash()->StartFeature();
    CompleteFirstTime(30);
    ASSERT_TRUE(StepUntil([&] { return backend.Calls(submitPath).size() == 1; }));

    // The dash began 60 seconds before the backend's start and lasts 600, so it is over at 540;
    // skipping 700 goes past that.
    backend.Skip(700);
    // The manager is told of the removal directly, without a refresh of the lists, and from then
    // on it should end.
    Dash()->FeatureRemovedFromDashboard(Dash()->ActivatedInstance());
    ASSERT_TRUE(Dash()->ShouldEnd());
    backend.FailNext(std::string(statusPath), -7);
    Dash()->FadeToBlack();
    ASSERT_TRUE(StepUntil([&] { return backend.Calls(statusPath).size() == 1; }));
    // The call is recorded when it is sent, so a few more steps let its failed answer arrive
    // before the flag is read.
    Step(5);
    EXPECT_FALSE(Dash()->CustomInstanceData()->hasReceivedFinalStatus) << "a failed status is tried again";
    Dash()->FadeToBlack();
    ASSERT_TRUE(StepUntil([] { return Dash()->CustomInstanceData()->hasReceivedFinalStatus; }));

    EXPECT_THAT(Sync(), ElementsAre("1:0"));
    EXPECT_EQ(Dash()->CustomInstanceData()->receivedRewardStatus, LevelDashRewardStatus::Presented);
    // Level 30 is out of the rivals' reach in so short a dash, which makes the prize below that of
    // the first rank, 300 coins.
    EXPECT_EQ(Dash()->GetMyRank(), 1);

    backend.ClearCalls();
    EXPECT_THAT(Sync(), ElementsAre("1:0"));
    EXPECT_TRUE(backend.Calls(rewardPath).empty()) << "a valid result is not asked again";

    const int before = Coins();
    const auto views = foundation::ManagerRepository::Get<LevelDashViewController>();
    // The flow runs in a fiber because it pauses until the leaderboard is closed; running it to
    // its end here would never reach the tap.
    const auto flow = New<Fiber>(views->HandleFeatureEnd(Dash()->GetMyReward()));
    ASSERT_TRUE(LeaderboardShows());
    EXPECT_EQ(Coins(), before) << "the prize waits for the leaderboard to close";
    StepSeconds(1);
    Tap("LevelDashLeaderboardView/Cover/Close");
    ASSERT_TRUE(StepUntil([&] { return Coins() == before + 300; }));
    // Paying out also ends the dash on the client: it is no longer active and its cached entries
    // are gone.
    EXPECT_FALSE(Dash()->IsActiveOnClient());
    EXPECT_TRUE(Dash()->GetAllEntries().empty());
}

// The map may show while one dash ends and the next begins, as when the player comes back to it for a new session:
// the button follows the dash that runs, so the next start keeps the one button.
TEST_F(LevelDashTest, TheMapKeepsOneButtonFromOneDashToTheNext)
{
    BootWithADash();
    const Weak<map::SideButtonsArea> area = ui::AddElement({512, 680})->Owner()->AddComponent<map::SideButtonsArea>();
    const auto handler =
        New<LevelDashMapButtonHandler>(area, Resources::Require<LevelDashMapButton>("LevelDash/MapButton"));
    Join();
    // The second call stands for the start of the next dash, to which the handler must answer with
    // the button it already has.
    Dash()->StartFeature();
    Dash()->StartFeature();
    const std::vector<Weak<LevelDashMapButton>> buttons = area->FindButtons<LevelDashMapButton>();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_TRUE(buttons.front()->Owner()->IsActiveSelf());
    EXPECT_EQ(handler->CreatedButtons().size(), 1u);
    handler->Dispose();
}

TEST_F(LevelDashTest, AnEarlierDashPresentedStoresThePositionWithinTheRewards)
{
    BootWithADash();
    Join();
    const auto instance = Dash()->ActivatedInstance();
    const std::string me = DeviceId();
    // With 39 the order is 41, 39, 39, 35 and the player, listed ahead of b, stands second, so 2
    // is stored. With 30 the player comes fourth, beyond the rewarded ranks, and 0 is stored.
    for (const auto& [mine, stored] : {std::pair{39, 2}, {30, 0}})
    {
        SCOPED_TRACE(mine);
        // Set back for each round, so the 2 of the first does not carry over into the second.
        Dash()->TypeCustomData()->myRankForPreviousLevelDash = 0;
        backend.AnswerNext(std::string(rewardPath),
                           fmt::format(R"({{"returnCode":0,"rewardStatus":1,"competitors":{{"entries":[)"
                                       R"({{"deviceId":"a","maxLevel":41}},{{"deviceId":"{}","maxLevel":{}}},)"
                                       R"({{"deviceId":"b","maxLevel":39}},{{"deviceId":"c","maxLevel":35}}]}}}})",
                                       me, mine));
        Dash()->EndPreviousInstanceOfFeature(instance);
        // The calls are not cleared between rounds, so the first waits for one and the second for
        // two. The answer is handled after the call is recorded, hence the extra steps.
        ASSERT_TRUE(StepUntil([&] { return backend.Calls(rewardPath).size() == (mine == 39 ? 1u : 2u); }));
        Step(5);
        EXPECT_EQ(Dash()->TypeCustomData()->myRankForPreviousLevelDash, stored);
    }
}

TEST_F(LevelDashTest, ASyncThatFailsShowsItsErrorAndNoLoadingViewStays)
{
    BootWithADash();
    Join();
    Dash()->StartFeature();
    const auto views = foundation::ManagerRepository::Get<LevelDashViewController>();

    backend.FailNext(std::string(statusPath), -7);
    views->DoSyncStatus();
    ASSERT_TRUE(StepUntil([] {
        SettleViews();
        return ui::UIViewManager::Instance()->FindView<popups::MessageBoxView>().Get() != nullptr;
    }));
    EXPECT_EQ(ui::UIViewManager::Instance()
                  ->FindView<popups::MessageBoxView>()
                  ->Owner()
                  ->FindDescendant("Message")
                  ->GetComponentInChildren<ui::UILabel>()
                  ->Text(),
              "Please check your internet connection and try again.");
    EXPECT_FALSE(ui::UIViewManager::Instance()->FindView<popups::ProgressView>());

    // A sync that finds nothing to do calls nobody back: its loading view goes all the same.
    Tap("MessageBoxView/Button0");
    SettleViews();
    Dash()->Config();
    // Without an active instance the next sync has nothing to ask for, so the controller cannot
    // count on its callback to take the loading view down.
    liveops::FeatureManager::Instance()->DeactivateFeature(Dash(), Dash()->ActivatedInstance());
    views->DoSyncStatus();
    ASSERT_TRUE(StepUntil([] { return !Dash()->IsSyncing(); }));
    Step(3);
    SettleViews();
    EXPECT_FALSE(ui::UIViewManager::Instance()->FindView<popups::ProgressView>());
}

TEST_F(LevelDashTest, TheLeaderboardMovesThePlayersRowAndInputComesBackWhenItClosesEarly)
{
    BootWithADash();
    Join();
    Dash()->StartFeature();
    const auto views = foundation::ManagerRepository::Get<LevelDashViewController>();
    Dash()->UpdateLocalPersistableState(std::vector{Other("a", 15), Other("b", 14), Mine(12)}, std::nullopt,
                                        std::nullopt);

    auto flow = New<Fiber>(views->ShowLeaderboardView());
    ASSERT_TRUE(LeaderboardShows());
    StepSeconds(1);
    Tap("LevelDashLeaderboardView/Cover/Close");
    ASSERT_TRUE(StepUntil([&] { return flow->IsTerminated(); }));
    // Closing the view remembers where the player's row stood: with 15, 14 and 12 that is index 2,
    // the starting point of the next showing.
    EXPECT_EQ(views->MyLastListIndex(), 2);

    // The player climbs without a new list in between: the row starts at its old place.
    Dash()->LocalState().entries[2].maxLevel = 16;
    // At 16 the player now leads 15 and 14, so the row has to travel from index 2 to index 0.
    flow = New<Fiber>(views->ShowLeaderboardView());
    ASSERT_TRUE(LeaderboardShows());
    EXPECT_TRUE(ui::UICamera::InputDisabled()) << "the row is moving";
    const auto view = ui::UIViewManager::Instance()->FindView<LevelDashLeaderboardView>();
    // Closed while the row is still moving: the flow must end, give input back and remember the
    // new place all the same, or the game would stay deaf to taps.
    view->Close(0);
    ASSERT_TRUE(StepUntil([&] { return flow->IsTerminated() && !ui::UICamera::InputDisabled(); }, 5));
    EXPECT_EQ(views->MyLastListIndex(), 0);
}

TEST_F(LevelDashTest, PrizeRanksBeyondTheRowsPicturesShowTheRestOfTheRow)
{
    // Five winning ranks against a row with three badges and three trophies.
    OverrideConfiguration("LevelDashConfig", R"({"Enabled": true, "LevelRequired": 5, "MinimumRequiredLevels": 5,
        "Rewards": [{"Rank": 1, "Items": [{"Type": "Coin", "Amount": 300}]}, {"Rank": 2, "Items": [{"Type": "Coin", "Amount": 200}]},
                    {"Rank": 3, "Items": [{"Type": "Coin", "Amount": 100}]}, {"Rank": 4, "Items": [{"Type": "Coin", "Amount": 50}]},
                    {"Rank": 5, "Items": []}]})");
    BootWithADash();
    Join();
    Dash()->StartFeature();
    // Six different levels give the ranks 1 to 6 without ties, the player being last with no
    // prize.
    Dash()->UpdateLocalPersistableState(
        std::vector{Other("a", 20), Other("b", 18), Other("c", 16), Other("d", 15), Other("e", 14), Mine(12)},
        std::nullopt, std::nullopt);

    const auto flow = New<Fiber>(foundation::ManagerRepository::Get<LevelDashViewController>()->ShowLeaderboardView());
    ASSERT_TRUE(LeaderboardShows());
    StepSeconds(1);
    const auto view = ui::UIViewManager::Instance()->FindView<LevelDashLeaderboardView>();
    // A missing row or part counts as not shown, the same as a hidden one. The check that the row
    // exists, further down, keeps a missing row from passing as one without pictures.
    const auto shown = [&](int rank, const char* part) {
        const auto row = view->Owner()->FindDescendant(fmt::format("Row{}", rank));
        const auto child = row ? row->FindDescendant(part) : nullptr;
        return child && child->IsActiveInHierarchy();
    };
    // Ranks 1 and 3 bound the pictured places, 4 and 5 win without a picture to show for it, and 6
    // lies outside the prizes. The position label must read right on each of them.
    for (const auto& [rank, pictured] : {std::pair{1, true}, {3, true}, {4, false}, {5, false}, {6, false}})
    {
        EXPECT_EQ(shown(rank, "Leader"), pictured) << rank;
        EXPECT_EQ(shown(rank, "Prize"), pictured) << rank;
        const auto row = view->Owner()->FindDescendant(fmt::format("Row{}", rank));
        ASSERT_TRUE(row) << rank;
        EXPECT_EQ(row->FindDescendant("Position")->GetComponent<ui::UILabel>()->Text(), std::to_string(rank));
    }
    view->Close(0);
    // The flow is waited for, so its fiber does not outlast the case while still using the view.
    ASSERT_TRUE(StepUntil([&] { return flow->IsTerminated(); }));
}

} // namespace
} // namespace fizzmere::events

/*
 * Tests the client side of engagement rewards on a scripted cloud, from a tapped link to the gift
 * handed out. A tap goes through the deep link handler into a persisted cache of pending
 * identifiers, which the service reads and trims as gets and claims finish. Handler and service
 * must share one cache, and building all three anew stands for a restart. The later fixture runs
 * the claim flow on top, with one recording object in place of its views, progress display and
 * item giving.
 */
#include "liveops/engagement_rewards/EngagementRewards.h"

#include "content/localization/LocalizationRuntime.h"
#include "liveops/engagement_rewards/AnalyticsReporter.h"
#include "liveops/engagement_rewards/ClaimFlow.h"
#include "liveops/engagement_rewards/EngagementRewardsConsoleCommands.h"
#include "liveops/engagement_rewards/ViewController.h"
#include "liveops/engagement_rewards/ViewControllerFactory.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLog.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::liveops::engagement_rewards {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// This is the record's two name parts from Start joined without a separator, so it has to change
// together with them.
constexpr const char* recordName = "VelmoraModules.EngagementRewardsRewardIdentifiers";

/// Answers as a backend would: a known reward, one claimed already, and the claim's outcome.
struct ScriptedCloud : IEngagementRewardsCloud
{
    Routine GetReward(std::string identifier, Ref<EnumeratorResult<EngagementReward>> result) override
    {
        // Resetting first means that the early return for "unknown" leaves a failed reward without
        // prizes, whatever the result held before.
        result->value = EngagementReward();
        co_yield NextFrame;
        if (identifier == "unknown")
            co_return;
        result->value.Success = true;
        // A reward claimed already still counts as a successful get; the flag alone tells it from
        // a fresh one.
        result->value.ClaimedAlready = identifier == "taken";
        result->value.Rewards = std::vector<GameItem>{{"Coin", "Coin", 100}};
    }

    Routine ConsumeReward(std::string, Ref<EnumeratorResult<ClaimOutcome>> result) override
    {
        co_yield NextFrame;
        result->value = claimOutcome;
    }

    // Read one frame after the claim starts, so a test sets it before running the claim.
    ClaimOutcome claimOutcome = ClaimOutcome::Claimed;
};

class EngagementRewardsClient : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Start();
    }

    /// One run of the game: the pending list is read from storage anew.
    void Start()
    {
        // Handler and service get the same new cache, so a tap is visible to the service at once,
        // while identifiers from before Start can come from storage alone.
        cache = New<PersistedRewardIdentifiersCache>(
            runtime::SignedRecord<PersistedRewardIdentifiers>("VelmoraModules.EngagementRewards", "RewardIdentifiers"));
        handler = New<EngagementRewardsDeepLinkHandler>(cache);
        service = New<EngagementRewards>(cache, cloud);
    }

    // Goes straight to the handler of the current run, so a tap after Start reaches the new cache.
    void Tap(const std::string& url) { handler->Handle(deep_links::DeepLink::Parse(url)); }

    EngagementReward Get(const std::string& identifier)
    {
        const auto result = New<EnumeratorResult<EngagementReward>>();
        RunToEnd(service->GetReward(identifier, result));
        return result->value;
    }

    ClaimOutcome Claim(const std::string& identifier)
    {
        const auto result = New<EnumeratorResult<ClaimOutcome>>();
        RunToEnd(service->ConsumeReward(identifier, result));
        return result->value;
    }

    // Made once per test and passed to each new service, so a scripted claimOutcome outlasts a
    // restart.
    Ref<ScriptedCloud> cloud = New<ScriptedCloud>();
    Ref<PersistedRewardIdentifiersCache> cache;
    Ref<EngagementRewardsDeepLinkHandler> handler;
    Ref<EngagementRewards> service;
};

TEST_F(EngagementRewardsClient, LinksLeavePendingIdentifiersOnceEachAcrossRestarts)
{
    int received = 0;
    handler->DeepLinkReceived.Subscribe([&] { ++received; });
    Tap("velmorafizzmere://engagement-reward/abc");
    Tap("velmorafizzmere://engagement-reward/campaign/abc?source=mail");
    Tap("velmorafizzmere://engagement-reward/ABC");
    Tap("velmorafizzmere://engagement-reward/");
    // The three links with an identifier raise the event, the repeated one included; the link that
    // ends in a slash does not.
    EXPECT_EQ(received, 3);

    Start();
    // The identifier is the last path segment without the query, so "campaign/abc?source=mail"
    // repeats "abc" and adds nothing. Case counts, which is why "ABC" is an entry of its own.
    EXPECT_THAT(service->GetRewardIdentifiers(), ElementsAre("abc", "ABC"));
    EXPECT_FALSE(runtime::VelmoraPlayerPrefs::GetString(recordName).empty());
}

TEST_F(EngagementRewardsClient, ABrokenRecordReadsAsNoIdentifiers)
{
    // The JSON is well formed but was put under the name directly instead of being saved through
    // the signed record, so "abc" must not turn up as pending.
    runtime::VelmoraPlayerPrefs::SetString(recordName, "{\"rewardIdentifiers\": [{\"rewardIdentifier\": \"abc\"}]}");
    Start();
    EXPECT_THAT(service->GetRewardIdentifiers(), IsEmpty());
}

TEST_F(EngagementRewardsClient, AGetDropsOnlyARewardClaimedAlready)
{
    Tap("velmorafizzmere://engagement-reward/taken");
    Tap("velmorafizzmere://engagement-reward/good");
    EXPECT_TRUE(Get("good").Success);
    const EngagementReward taken = Get("taken");
    EXPECT_TRUE(taken.Success);
    EXPECT_TRUE(taken.ClaimedAlready);
    // The get itself removed "taken", without a claim; "good" stays because it still has to be
    // claimed.
    EXPECT_THAT(service->GetRewardIdentifiers(), ElementsAre("good"));
}

TEST_F(EngagementRewardsClient, AFailedGetMovesItsIdentifierBehindNewerGifts)
{
    Tap("velmorafizzmere://engagement-reward/unknown");
    Tap("velmorafizzmere://engagement-reward/good");
    const EngagementReward failed = Get("unknown");
    EXPECT_FALSE(failed.Success);
    EXPECT_FALSE(failed.Rewards);
    // Reading the list back from storage shows that the new order was saved: unknown, good has
    // become good, unknown.
    Start();
    EXPECT_THAT(service->GetRewardIdentifiers(), ElementsAre("good", "unknown"));
}

TEST_F(EngagementRewardsClient, OnlyAClaimWithoutAnswerKeepsItsIdentifier)
{
    // Claimed and Refused are both final answers. After NoAnswer the outcome is open, so the
    // identifier has to stay for another try.
    for (const auto [outcome, kept] : {std::pair{ClaimOutcome::Claimed, false}, std::pair{ClaimOutcome::Refused, false},
                                       std::pair{ClaimOutcome::NoAnswer, true}})
    {
        Tap("velmorafizzmere://engagement-reward/good");
        cloud->claimOutcome = outcome;
        EXPECT_EQ(Claim("good"), outcome);
        EXPECT_EQ(service->GetRewardIdentifiers().size(), kept ? 1u : 0u) << static_cast<int>(outcome);
        // Clears what the NoAnswer case leaves behind, so that the count of each case starts from
        // zero in whatever order they are listed.
        cache->Remove("good");
    }
}

TEST_F(EngagementRewardsClient, TheConsoleListsFetchesAndClaimsThePendingGifts)
{
    // The commands are static functions, so the service they work on is installed here and taken
    // out again with nullptr at the end of the test.
    SetupConsoleCommands(service);
    const auto log = New<RecordingLog>();
    PrintPendingRewardIdentifiersConsoleCommand::PrintPendingRewardIdentifiers();
    GetRewardsConsoleCommand::GetAndPrintRewards();
    ConsumeRewardsConsoleCommand::ConsumeRewards();
    EXPECT_EQ(log->text, "No Reward Identifiers.\nNo rewards identifiers\nNo rewards identifiers\n");

    Tap("velmorafizzmere://engagement-reward/unknown");
    Tap("velmorafizzmere://engagement-reward/good");
    log->text.clear();
    PrintPendingRewardIdentifiersConsoleCommand::PrintPendingRewardIdentifiers();
    GetRewardsConsoleCommand::GetAndPrintRewards();
    // A second entry while the first run goes on starts nothing.
    GetRewardsConsoleCommand::GetAndPrintRewards();
    // Each scripted get waits one frame, so five frames are enough for both identifiers.
    Step(5);
    EXPECT_EQ(log->text,
              "Reward Identifier=unknown\nReward Identifier=good\n"
              "Fetch reward for identifier: unknown\nRewards could not be fetched this time.\n"
              "Fetch reward for identifier: good\nNetwork=\nReward gameItem=Type=Coin, Id=Coin, Amount=100\n");

    log->text.clear();
    cloud->claimOutcome = ClaimOutcome::Refused;
    ConsumeRewardsConsoleCommand::ConsumeRewards();
    Step(5);
    // The order is reversed against the listing above, because the failed get moved "unknown"
    // behind "good". Refused then removes both, which leaves the list empty.
    EXPECT_EQ(log->text, "Consume reward for identifier: good\nConsume failed\n"
                         "Consume reward for identifier: unknown\nConsume failed\n");
    EXPECT_THAT(service->GetRewardIdentifiers(), IsEmpty());
    SetupConsoleCommands(nullptr);
}

/// Everything the player would see, in order; each view is done with as soon as it shows.
struct Screen : ui::IViewPresentation,
                IViewControllerFactory,
                IEngagementRewardsFlowWaitForProgressViewController,
                IEngagementRewardsFlowRewardFlowProvider
{
    // Reports that it can close from the start, so a run gets past each view without any input.
    struct ReadyView : IEngagementRewardView
    {
        bool IsReadyToClose() const override { return true; }
        Weak<ui::UIView> View() override { return nullptr; }
    };

    // Showing leaves no entry, since Controller has already noted the view's name; an entry here
    // would list each view twice.
    void ShowView(const Weak<ui::UIView>&) override {}
    void CloseAndDestroyView(const Weak<ui::UIView>&) override { seen.push_back("closed"); }
    Routine WaitForAnimatingViews() override { co_return; }

    Ref<IViewController> Controller(std::string name)
    {
        seen.push_back(std::move(name));
        // The controller gets this Screen as its presentation, so the closing of a view lands in
        // the same list as its name.
        return New<ViewController>(Ref<ui::IViewPresentation>(this), New<ReadyView>());
    }
    Ref<IViewController> CreateClaimViewController() override { return Controller("claim"); }
    Ref<IViewController> CreateAlreadyClaimedViewController() override { return Controller("already claimed"); }
    Ref<IViewController> CreateFailedViewController() override { return Controller("failed"); }

    // This overload serves the progress display, not the views above; the "wait" prefix keeps the
    // two apart in the list.
    void ShowView(const std::string& text) override { seen.push_back("wait: " + text); }
    void CloseView() override { seen.push_back("wait closed"); }

    Routine GiveItems(std::vector<player_state::ItemAmount> items) override
    {
        // Notes the items as text, so a gift of 100 coins reads "given: 100xCoin".
        seen.push_back("given: " + RewardsText(items));
        co_return;
    }

    // One list for all the roles, which lets a test check the order between views, progress
    // display and item giving.
    std::vector<std::string> seen;
};

class EngagementRewardsClaim : public EngagementRewardsClient
{
protected:
    void SetUp() override
    {
        EngagementRewardsClient::SetUp();
        content::InstallLocalization({" "});
    }

    /// One run of the flow; what it showed and its event's state and rewards.
    std::vector<std::string> Run()
    {
        const auto screen = New<Screen>();
        // The same screen is passed for three roles so that their calls end up in one sequence.
        // The reporter is new for each run, but the recording behind it lasts for the whole test.
        const auto flow = New<ClaimFlow>(service, screen, screen, screen, New<AnalyticsReporter>(analytics));
        RunToEnd(flow->Run());
        return screen->seen;
    }

    std::string LastState() const { return analytics->Last("engagementRewardsRequested").Get("State").ToString(); }

    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
};

TEST_F(EngagementRewardsClaim, AGiftIsFetchedClaimedAndGiven)
{
    // With nothing pending the flow ends without showing a view or logging an event.
    EXPECT_THAT(Run(), IsEmpty());
    EXPECT_THAT(analytics->Names(), IsEmpty());

    Tap("velmorafizzmere://engagement-reward/good");
    Tap("velmorafizzmere://engagement-reward/later");
    // A run handles one gift, the first in the list. The claim view closes before the wait text
    // shows, and the items are given after the wait has closed; "later" stays pending.
    EXPECT_THAT(Run(), ElementsAre("claim", "closed", "wait: Claiming Reward", "wait closed", "given: 100xCoin"));
    EXPECT_EQ(LastState(), "Success");
    const analytics::LoggedEvent& event = analytics->Last("engagementRewardsRequested");
    EXPECT_EQ(event.Get("Rewards").ToString(), "100xCoin");
    EXPECT_EQ(event.Get("Id").ToString(), "good");
    EXPECT_THAT(service->GetRewardIdentifiers(), ElementsAre("later"));
}

TEST_F(EngagementRewardsClaim, EachFailureEndsInItsView)
{
    struct Case
    {
        std::string identifier;
        ClaimOutcome claim;
        std::string state;
        std::string view;
        bool kept;
    };
    // A gift can turn out to be claimed at two points: "taken" at the get, and "good" when the
    // claim is refused. Both end in the same view, but the logged state tells them apart.
    for (const Case& c : {Case{"unknown", ClaimOutcome::Claimed, "Error", "failed", true},
                          Case{"taken", ClaimOutcome::Claimed, "AlreadyClaimed", "already claimed", false},
                          Case{"good", ClaimOutcome::Refused, "CampaignAlreadyClaimed", "already claimed", false},
                          Case{"good", ClaimOutcome::NoAnswer, "Error", "failed", true}})
    {
        Tap("velmorafizzmere://engagement-reward/" + c.identifier);
        cloud->claimOutcome = c.claim;
        const std::vector<std::string> seen = Run();
        ASSERT_GE(seen.size(), 2u);
        // The last entry is the "closed" of the final view, so the view's name stands one before
        // it. For a refused claim that is "already claimed", after the entries of the claim and
        // wait steps.
        EXPECT_EQ(seen[seen.size() - 2], c.view) << c.state;
        EXPECT_EQ(LastState(), c.state);
        EXPECT_EQ(service->GetRewardIdentifiers().size(), c.kept ? 1u : 0u) << c.state;
        if (c.state == "Error")
            EXPECT_EQ(analytics->Last("engagementRewardsRequested").Get("CampaignId").ToString(), "Error");
        // The error cases keep their identifier; left in the list, it would be the first gift of
        // the next case's run.
        cache->Remove(c.identifier);
    }
}

TEST_F(EngagementRewardsClaim, AGoodGiftBehindAnUnknownOneIsClaimedOnTheNextRun)
{
    Tap("velmorafizzmere://engagement-reward/unknown");
    Tap("velmorafizzmere://engagement-reward/good");
    Run();
    EXPECT_EQ(LastState(), "Error");
    // The failed run has moved "unknown" behind "good" and saved that, so the restarted flow finds
    // "good" in front. Without the move it would fail on "unknown" again.
    Start();
    Run();
    EXPECT_EQ(LastState(), "Success");
    EXPECT_EQ(analytics->Last("engagementRewardsRequested").Get("Id").ToString(), "good");
    EXPECT_THAT(service->GetRewardIdentifiers(), ElementsAre("unknown"));
}

} // namespace
} // namespace fizzmere::liveops::engagement_rewards

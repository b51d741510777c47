#include "liveops/engagement_rewards/EngagementRewards.h"
#include "platform/deep_links/DeepLinkingPlugin.h"
#include "tests/support/OnlineGameTest.h"

namespace fizzmere::liveops::engagement_rewards {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* getPath = "/game/v1/engagement-reward/get";
constexpr const char* claimPath = "/game/v1/engagement-reward/claim";

class EngagementRewardsOnline : public OnlineGameTest
{
protected:
    void SetUp() override
    {
        OnlineGameTest::SetUp();
        backend.EngagementRewards().Add("welcome-gift",
                                        {.campaignId = "welcome", .network = "mail", .prizes = {{"Coin", 100}}});
        // The link has to come before BootOnline, because the tests expect its identifier to be
        // pending right after the boot.
        platform::DeepLinkingPlugin::OpenWith("velmorafizzmere://engagement-reward/welcome-gift?via=mail");
        BootOnline();
    }

    static Ref<IEngagementRewards> Service() { return Built<IEngagementRewards>(); }

    static EngagementReward Get(const std::string& identifier)
    {
        const auto result = New<EnumeratorResult<EngagementReward>>();
        RunToEnd(Service()->GetReward(identifier, result));
        return result->value;
    }

    static ClaimOutcome Claim(const std::string& identifier)
    {
        const auto result = New<EnumeratorResult<ClaimOutcome>>();
        RunToEnd(Service()->ConsumeReward(identifier, result));
        return result->value;
    }
};

TEST_F(EngagementRewardsOnline, TheLinkOfTheStartIsFetchedAndClaimedOnce)
{
    EXPECT_THAT(Service()->GetRewardIdentifiers(), ElementsAre("welcome-gift"));

    const EngagementReward reward = Get("welcome-gift");
    ASSERT_TRUE(reward.Success);
    EXPECT_FALSE(reward.ClaimedAlready);
    EXPECT_EQ(reward.Network, "mail");
    EXPECT_EQ(reward.CampaignId, "welcome");
    ASSERT_TRUE(reward.Rewards);
    ASSERT_EQ(reward.Rewards->size(), 1u);
    EXPECT_EQ(reward.Rewards->front().ItemId, "Coin");
    EXPECT_EQ(reward.Rewards->front().Amount, 100);
    EXPECT_EQ(backend.Calls(getPath).front().body->GetString("rewardId"), "welcome-gift");

    EXPECT_EQ(Claim("welcome-gift"), ClaimOutcome::Claimed);
    EXPECT_THAT(Service()->GetRewardIdentifiers(), IsEmpty());
    // The list is empty by now, so neither this claim nor the get below depends on a pending
    // identifier.
    EXPECT_EQ(Claim("welcome-gift"), ClaimOutcome::Refused);
    EXPECT_TRUE(Get("welcome-gift").ClaimedAlready);
}

TEST_F(EngagementRewardsOnline, AClaimThatGetsNoAnswerKeepsTheGift)
{
    backend.FailNext(claimPath, StandInBackend::Fault::ConnectionError);
    EXPECT_EQ(Claim("welcome-gift"), ClaimOutcome::NoAnswer);
    EXPECT_THAT(Service()->GetRewardIdentifiers(), ElementsAre("welcome-gift"));

    // An error code is still an answer: unlike the connection error above, it gives Refused and
    // the identifier leaves the list.
    backend.FailNext(claimPath, -7);
    EXPECT_EQ(Claim("welcome-gift"), ClaimOutcome::Refused);
    EXPECT_THAT(Service()->GetRewardIdentifiers(), IsEmpty());
}

// The player watches the spinner all the while, so a silent server costs seconds, not the half minute of a
// background request, and the gift stays for the next run.
TEST_F(EngagementRewardsOnline, ASilentServerCostsTheGiftsOpenerSecondsAndKeepsTheGift)
{
    StopWaitingForTheServer();
    backend.FailNext(getPath, StandInBackend::Fault::Hang);
    const auto reward = New<EnumeratorResult<EngagementReward>>();
    // The result of RunToEnd is scaled by FrameSeconds, so the limit of 15 applies to seconds of
    // game time.
    EXPECT_LT(RunToEnd(Service()->GetReward("welcome-gift", reward)) * Engine::FrameSeconds, 15);
    EXPECT_FALSE(reward->value.Success);

    backend.FailNext(claimPath, StandInBackend::Fault::Hang);
    // Starting from Refused proves that the hanging claim writes NoAnswer itself and does not
    // merely leave the result untouched.
    const auto claim = New<EnumeratorResult<ClaimOutcome>>(ClaimOutcome::Refused);
    EXPECT_LT(RunToEnd(Service()->ConsumeReward("welcome-gift", claim)) * Engine::FrameSeconds, 15);
    EXPECT_EQ(claim->value, ClaimOutcome::NoAnswer);
    EXPECT_THAT(Service()->GetRewardIdentifiers(), ElementsAre("welcome-gift"));
}

TEST_F(EngagementRewardsOnline, AnUnknownRewardOrAnAnswerWithoutPrizesIsAFailedGet)
{
    EXPECT_FALSE(Get("nobody-knows").Success);
    // A returnCode of 0 is not enough for success: this answer has a reward without prizes, the
    // next one has no reward.
    backend.AnswerNext(getPath, R"({"returnCode": 0, "reward": {"rewardId": "welcome-gift"}})");
    EXPECT_FALSE(Get("welcome-gift").Success);
    backend.AnswerNext(getPath, R"({"returnCode": 0})");
    EXPECT_FALSE(Get("welcome-gift").Success);
}

} // namespace
} // namespace fizzmere::liveops::engagement_rewards

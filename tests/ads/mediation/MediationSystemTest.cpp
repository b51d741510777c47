#include "ads/mediation/MediationSystem.h"

#include "ads/mediation/PersonalizedAdsForm.h"
#include "ads/rules/MediationClient.h"
#include "engine/Engine.h"
#include "platform/ads/AdNetworkStandIn.h"
#include "runtime/system_info/SystemInfo.h"
#include "tests/ads/mediation/MediationTestSupport.h"
#include "tests/support/BootedGameTest.h"

namespace fizzmere::ads::mediation {
namespace {

using testing::ElementsAre;

// Handed out by reference, so each call sees the entries added since. The last test also needs
// this, as it takes two iterators from separate calls and they must belong to one vector.
const std::vector<std::string>& SetUpCalls()
{
    return platform::AdNetworkStandIn::Instance().SetUpCalls();
}

TEST(IronsourceInitializationService, TellsTheLoadModeConsentUserAndSegmentBeforeItInitialises)
{
    IronsourceData data("0a1b2c3d", "device");
    data.rewardedVideoLoadMode = RewardedVideoLoadMode::Manual;
    data.segmentCustomParameters = std::map<std::string, std::string>{{"tier", "2"}};
    New<IronsourceInitializationService>(platform::AdNetworkStandIn::Instance())->Initialize(data);
    // ElementsAre compares the whole log, so an extra call or a setting told after init fails the
    // test. The parameter pair tier and 2 arrives as "segment tier=2".
    EXPECT_THAT(SetUpCalls(),
                ElementsAre("manual load true", "consent true", "user id device", "segment tier=2", "init 0a1b2c3d"));
}

TEST(IronsourceData, AContextWithoutAPlacementTakesThatOfDefault)
{
    IronsourceData data("00000000", "device");
    // Data without any placement names still answers "Default". The game's data has an entry for
    // the Default context, which then serves OutOfLives until that context gets its own.
    EXPECT_EQ(data.GetRewardedVideoPlacementFor(AdGroupContext::OutOfLives), "Default");
    data = GameIronsourceData("00000000", "device");
    EXPECT_EQ(data.GetRewardedVideoPlacementFor(AdGroupContext::OutOfLives), "DefaultRewardedVideo");
    data.placementNamesByAdGroupContext[AdGroupContext::OutOfLives] = "Lives";
    EXPECT_EQ(data.GetRewardedVideoPlacementFor(AdGroupContext::OutOfLives), "Lives");
    EXPECT_EQ(data.interstitialPlacementName, "DefaultInterstitial");
    EXPECT_EQ(data.rewardedVideoLoadMode, RewardedVideoLoadMode::Auto);
}

class MediationBootTest : public BootedGameTest
{};

TEST_F(MediationBootTest, TheGameInitialisesTheNetworkWhenItsBootCompletesAndTellsItOfEveryPause)
{
    StartBoot();
    Step(2);
    EXPECT_TRUE(SetUpCalls().empty());
    ASSERT_TRUE(StepUntil([] { return !SetUpCalls().empty(); }));
    // Neither a load mode nor a segment is told here, unlike in the manual set-up above, so the
    // log holds just three entries.
    EXPECT_THAT(SetUpCalls(), ElementsAre("consent true", "user id " + Built<runtime::ISystemInfo>()->GetDeviceId(),
                                          "init 00000000"));
    EXPECT_TRUE(Built<IPersonalizedAdsFormController>());

    Engine::SetPaused(true);
    Engine::SetPaused(false);
    // Only the last two entries are compared, which keeps the boot's own calls out of the check.
    EXPECT_THAT(std::vector(SetUpCalls().end() - 2, SetUpCalls().end()), ElementsAre("pause true", "pause false"));
}

} // namespace
} // namespace fizzmere::ads::mediation

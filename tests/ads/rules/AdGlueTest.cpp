/*
 * Tests the joints between the ad rules and the rest of the game. The first half buys with a
 * rewarded video: the handler asks a recording presenter whether a video can be shown, shows it,
 * and turns the callback's answer into the purchase's result. The second half boots the game and
 * checks that the providers it builds read progression, payment and attribution when called, and
 * do not keep old values.
 */
#include "ads/rules/AdFreePeriodEndManager.h"
#include "ads/rules/InterstitialContracts.h"
#include "ads/rules/RewardedVideoPresenter.h"
#include "ads/rules/RewardedVideoPurchasing.h"
#include "analytics/attribution/MobileMeasurementPartners.h"
#include "foundation/boot/ManagerRepository.h"
#include "game/boot/providers/AdProviders.h"
#include "game/boot/providers/StatefulParameters.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/settings/IUserSettings.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/store/PayingUser.h"
#include "tests/ads/rules/AdTestDoubles.h"
#include "tests/support/BootedGameTest.h"

namespace fizzmere::ads {
namespace {

using purchases::CompletedPurchaseResult;

/// A presenter that hands the request back instead of showing it.
struct RecordingPresenter : IRewardedVideoPresenter
{
    void RegisterRewardedVideoProvider(Ref<IRewardedVideoProvider>) override {}
    bool IsPlacementEnabled(const AdGroupContext&) const override { return true; }
    bool IsVideoAvailableForProvider(const std::string&, const AdGroupContext&) const override { return canShow; }
    bool IsInCooldown(const AdGroupContext&) const override { return false; }
    std::string GetTimeLeftString(const AdGroupContext&) const override { return ""; }
    bool CanShowRewardedVideo(const AdGroupContext& context) const override
    {
        // Noted even when the answer is no, so a test can tell which context was asked for after a
        // refused purchase. The field is mutable because this method is const.
        asked = context;
        return canShow;
    }
    bool MeetsRequirements(const AdGroupContext&) const override { return true; }
    bool IsRequestingVideoForContext(const AdGroupContext&) const override { return false; }
    bool IsPlayingVideo() const override { return false; }
    void RequestVideo() override { ++requests; }
    void RegisterRequirement(Ref<IRewardedVideoRequirement>) override {}
    Routine ShowRewardedVideo(RewardedVideoParameters parameters, std::function<void(bool)> completed) override
    {
        shown = parameters;
        // Waiting a frame before the answer means that the handler has to wait for the routine and
        // cannot rely on an immediate callback.
        co_yield NextFrame;
        if (outcome)
            completed(*outcome);
    }
    Routine FetchAndShowRewardedVideo(RewardedVideoParameters, std::function<void(bool)>, int) override { co_return; }
    int GetVideosWatchedAmountToday(const AdGroupContext&) const override { return 0; }
    bool IsRequestingVideo() const override { return false; }

    bool canShow = true;
    // Holds three cases: true for a watched video, false for one not watched, and empty for a show
    // that ends without calling back.
    std::optional<bool> outcome = true;
    int requests = 0;
    mutable AdGroupContext asked;
    std::optional<RewardedVideoParameters> shown;
};

struct VideoPurchases : EngineTest
{
    bool Buy()
    {
        // Starts out as a success, so a handler that forgets to write a failure is caught and does
        // not pass by default.
        const auto result = New<EnumeratorResult<CompletedPurchaseResult>>(CompletedPurchaseResult{.success = true});
        const auto purchase =
            New<RewardedVideoPurchase>("OutOfLives", purchases::InventoryGameItemConsumer::AmountOf("Coin", 1));
        RunToEnd(handler->Purchase("economy-change", purchase, "OutOfLivesPopup", result));
        return result->value.success;
    }

    Ref<RecordingPresenter> presenter = New<RecordingPresenter>();
    Ref<RewardedVideoPurchaseHandler> handler = New<RewardedVideoPurchaseHandler>(presenter);
};

TEST_F(VideoPurchases, AWatchedVideoPaysAndTheNextIsAskedFor)
{
    EXPECT_TRUE(Buy());
    ASSERT_TRUE(presenter->shown);
    EXPECT_EQ(presenter->shown->adGroupContext, "OutOfLives");
    // The coin reward of the purchase reaches the presenter as JSON text, and the popup's name
    // passed to Purchase arrives as the context.
    EXPECT_EQ(presenter->shown->rewards, R"([{"Type":"Coin","Amount":1}])");
    EXPECT_EQ(presenter->shown->context, "OutOfLivesPopup");
    // Counted after the watched video: the handler asks for the next one, so that a further
    // purchase finds it ready.
    EXPECT_EQ(presenter->requests, 1);

    const RewardedVideoPurchase purchase("OutOfLives", purchases::InventoryGameItemConsumer::AmountOf("Coin", 1));
    // The cost is given as an item, "RewardedVideo", although no such item is taken from the
    // player here; the coin stands apart in the rewards.
    EXPECT_EQ(purchase.PurchaseTypeName(), "Ads");
    EXPECT_EQ(purchase.GetCost().itemId, "RewardedVideo");
    EXPECT_EQ(purchase.rewards.items.size(), 1u);
}

TEST_F(VideoPurchases, NoVideoAVideoNotWatchedAndOneThatNeverEndsAllFail)
{
    // Refused before any show, which is why nothing is in shown. A new video is requested all the
    // same, or a later attempt would find none either.
    presenter->canShow = false;
    EXPECT_FALSE(Buy());
    EXPECT_FALSE(presenter->shown) << "fails at once";
    EXPECT_EQ(presenter->asked, "OutOfLives");
    EXPECT_EQ(presenter->requests, 1) << "and asks for a video";

    presenter->canShow = true;
    presenter->outcome = false;
    EXPECT_FALSE(Buy());
    // The routine now ends without calling completed. The handler must take that as a failure,
    // because the result still holds the success that Buy put there.
    presenter->outcome.reset();
    EXPECT_FALSE(Buy()) << "a provider that ended without a completion";
}

struct GameAdProviders : BootedGameTest
{
    // Boots before each test body, since Built and the manager repository give the objects of a
    // running game.
    GameAdProviders() { BootGame(); }
};

TEST_F(GameAdProviders, ProgressionAndPayingStatusAreReadAtEachCall)
{
    const auto progression = Built<IGameProgressionProvider>();
    const auto main = level::MainProgressionManager::Instance();
    EXPECT_EQ(progression->Get(), 1);
    // Changes the progression behind a provider that already exists. The new number from that same
    // object shows that it kept no copy of the 1 it returned before.
    main->Developer_CompleteLevels(38, 3, false);
    EXPECT_GT(progression->Get(), 1);
    EXPECT_EQ(progression->Get(), main->GetFarthestUnlockedLevelHumanNumber()) << "the number on the farthest dot";

    const auto payer = Built<IPayingUserProvider>();
    EXPECT_FALSE(payer->IsPayingUser());
    // Sets the flag in the saved state directly, with no purchase and no notice to the provider,
    // so only a fresh read can find it.
    Built<player_state::IUserSettings>()->GetSettings<purchases::iap::PersistableState>()->isPayingUser = true;
    EXPECT_TRUE(payer->IsPayingUser());
}

TEST_F(GameAdProviders, TheTargetingParametersNameTheAttributionOnlyOnceThereIsOne)
{
    // The test's own attribution object, so it starts without a campaign; the other sources come
    // from the booted game.
    const auto attribution = New<analytics::MobileMeasurementPartners>();
    const auto provider = New<game::PuzzleTargetingParametersProvider>(
        Built<level::IMainProgression>(), Built<player_state::IUserSettings>(),
        Built<IInterstitialPresenterDataProvider>(), attribution);
    const auto parameters = provider->GetAdditionalTargetingParameters();
    EXPECT_EQ(parameters->Get("levelId").ToString(), "1");
    // Booleans are turned into text with a capital letter, so this is "False" and not "false".
    EXPECT_EQ(parameters->Get("isPayingUser").ToString(), "False");
    EXPECT_EQ(parameters->Get("totalInterstitialsShown").ToString(), "0");
    EXPECT_FALSE(parameters->Contains("campaign"));

    // Set on the object the provider already holds, and seen in the next set of parameters it
    // returns.
    attribution->SetAttribution({.network = "network", .campaign = "spring"});
    const auto attributed = provider->GetAdditionalTargetingParameters();
    EXPECT_EQ(attributed->Get("campaign").ToString(), "spring");
    // The key is present although the attribution above gives no ad group, so once there is an
    // attribution its keys appear even for fields left unset.
    EXPECT_TRUE(attributed->Contains("adGroup"));
}

TEST_F(GameAdProviders, TheAdFreePeriodsPopupTakesItsPlaceButAddsNothing)
{
    const auto manager = foundation::ManagerRepository::Get<AdFreePeriodEndManager>();
    map::PopupFlow flow(manager, {});
    manager->TryShowPopup(-1, flow);
    // The manager was offered the flow and left it empty, so the flow has nothing to run.
    EXPECT_FALSE(flow.NeedsToRun());
}

} // namespace
} // namespace fizzmere::ads

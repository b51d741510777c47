/*
 * Runs the interstitial presenter against a scripted provider and a simulated clock, and checks
 * when a show is refused, which provider gets it and what is logged. The fixture builds a
 * presenter with three requirements (cool-down, daily limit, no payer) and can rebuild it over the
 * same stored record to act out a restart. The configuration, payer, provider and analytics
 * objects outlive such a restart, so tests change them in place. The last tests cover fetching
 * with a time-out and the controller that starts shows on its own.
 */
#include "ads/rules/InterstitialPresenter.h"

#include "ads/rules/AdAnalytics.h"
#include "ads/rules/InterstitialController.h"
#include "ads/rules/SessionHandlers.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "tests/ads/rules/AdTestDoubles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FixedConfigGetter.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLog.h"

namespace fizzmere::ads {
namespace {

using testing::ElementsAre;

struct Interstitials : EngineTest
{
    Interstitials()
    {
        // The rule and the interstitial entry are joined by the name "everyone". The entry allows
        // a show every 120 s and 3 a day.
        config->section.configurationSelectionRules = {{"everyone", {}}};
        config->section.interstitialConfigurations = {{"everyone", 120, 3}};
        Launch();
    }

    /// A new process on the same device.
    void Launch()
    {
        // A second call opens the record under the same names, so the new storage finds what the
        // previous presenter saved.
        const auto storage = New<InterstitialStorage>(
            runtime::SignedRecord<InterstitialProviderManagerData>("Interstitial", "ProviderManagerData"), clock);
        storage->Initialize();
        presenter = New<InterstitialPresenter>(storage, clock, New<InterstitialAnalytics>(analytics, transactionIds),
                                               New<NullSessionHandler>());
        presenter->RegisterRequirement(New<InterstitialCooldownRequirement>(configuration, clock));
        presenter->RegisterRequirement(New<IsUnderDailyInterstitialLimitRequirement>(configuration, clock));
        presenter->RegisterRequirement(New<InterstitialNotPayingUserRequirement>(payer));
        presenter->Register(ad);
        // `failures` is not cleared by a relaunch, so it gathers the names reported by each
        // presenter of the test.
        presenter->OnInterstitialFailed().Subscribe([this](std::string name) { failures.push_back(name); });
    }

    // Returns how many ads `ad` showed during this one call: 1 for a show, 0 for a refusal. A show
    // by another registered provider also reads as 0.
    int Show()
    {
        const int before = ad->shows;
        RunToEnd(presenter->ShowInterstitial());
        return ad->shows - before;
    }

    Ref<runtime::VelmoraDateTime> clock = New<runtime::VelmoraDateTime>();
    Ref<FixedConfigGetter<AdConfiguration>> config = New<FixedConfigGetter<AdConfiguration>>();
    // Members are initialized in the order of their declaration, so `config` has to stay above
    // this one.
    Ref<AdConfigurationProvider> configuration = New<AdConfigurationProvider>(
        config, New<RequirementsConfigurationResolver>(New<FixedInstallAge>(), New<FixedProgression>()));
    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    Ref<TransactionIdProvider> transactionIds = New<TransactionIdProvider>();
    Ref<NoPayer> payer = New<NoPayer>();
    Ref<ScriptedInterstitials> ad = New<ScriptedInterstitials>("Scripted", 0);
    Ref<InterstitialPresenter> presenter;
    std::vector<std::string> failures;
};

TEST_F(Interstitials, TheCoolDownAndTheDailyLimitOfTheUtcDayHoldAcrossARestart)
{
    Clock::Simulate({2026, 3, 1, 9, 0, 0, DateTimeKind::Utc});
    EXPECT_EQ(Show(), 1) << "a fresh device is out of its cool-down";

    const DateTime last = Clock::UtcNow();
    // Half a second short of 120 s must still be refused, so the elapsed time may not be rounded
    // up; at exactly 120 s the show is allowed.
    Clock::Simulate(last.AddSeconds(119.5));
    const auto log = New<RecordingLog>();
    EXPECT_EQ(Show(), 0) << "119.5 s after the last one";
    EXPECT_THAT(log->text, testing::HasSubstr("Could not show interstitials as requirements are not met."));
    Clock::Simulate(last.AddSeconds(120));
    EXPECT_EQ(Show(), 1) << "120 s after";

    Launch();
    // Hours past the cool-down, so from here on only the day's count can refuse: 09:00, 09:02 and
    // 12:00 make the 3 allowed shows.
    Clock::Simulate({2026, 3, 1, 12, 0, 0, DateTimeKind::Utc});
    EXPECT_EQ(Show(), 1);
    Clock::Simulate({2026, 3, 1, 23, 0, 0, DateTimeKind::Utc});
    EXPECT_EQ(Show(), 0) << "the 4th of the day";
    Launch();
    EXPECT_EQ(Show(), 0) << "also after a restart";
    // Refused tries are not counted, and the total comes through both restarts.
    EXPECT_EQ(presenter->TotalInterstitialsShown(), 3);

    Clock::Simulate({2026, 3, 2, 0, 0, 1, DateTimeKind::Utc});
    EXPECT_EQ(Show(), 1) << "a new UTC day";
    // Read back through a separate record object, this shows that the new day's count was saved,
    // starting again at 1 and not going on to 4.
    EXPECT_EQ(runtime::SignedRecord<InterstitialProviderManagerData>("Interstitial", "ProviderManagerData")
                  ->Load()
                  .interstitialsShownToday,
              1);
}

TEST_F(Interstitials, NoneForAPayerNorWithoutAnActiveEntryOrADailyLimit)
{
    payer->paying = true;
    EXPECT_EQ(Show(), 0);
    payer->paying = false;

    // The cool-down is 0 as well, so the refusal comes from the limit: 0 a day means none, not
    // unlimited.
    config->section.interstitialConfigurations = {{"everyone", 0, 0}};
    EXPECT_EQ(Show(), 0);
    // The rule still selects "everyone", but no entry has that name any more.
    config->section.interstitialConfigurations.clear();
    EXPECT_EQ(Show(), 0);
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(Interstitials, OnlyTheFirstEnabledProviderWithAnAdIsAskedAndItsFailureIsReported)
{
    const auto high = New<ScriptedInterstitials>("High", 10);
    const auto disabled = New<ScriptedInterstitials>("Disabled", 20);
    // Its priority of 20 would put it ahead of High (10) and Scripted (0) if the switch were
    // ignored.
    disabled->enabled = false;
    presenter->Register(high);
    presenter->Register(disabled);
    EXPECT_THROW(presenter->Register(high), Error);

    ad->available = false;
    high->available = false;
    EXPECT_TRUE(presenter->IsInterstitialAvailable()) << "a disabled provider's ad counts";
    EXPECT_FALSE(presenter->IsInterstitialAvailableForProvider("Disabled"));
    const auto log = New<RecordingLog>();
    EXPECT_EQ(Show(), 0);
    EXPECT_EQ(disabled->shows, 0);
    EXPECT_THAT(log->text,
                testing::HasSubstr("Failed showing interstitial, no provider had an interstitial available."));
    EXPECT_THAT(log->text, testing::HasSubstr("No interstitials were available for provider High."));
    EXPECT_THAT(log->text, testing::Not(testing::HasSubstr("provider Disabled"))) << "a disabled one is not asked";

    ad->available = high->available = true;
    high->closes = false;
    // Run directly because Show() counts the ads of `ad` alone, while High is the one expected to
    // play.
    RunToEnd(presenter->ShowInterstitial());
    EXPECT_EQ(high->shows, 1);
    EXPECT_EQ(ad->shows, 0) << "no second provider is tried";
    EXPECT_THAT(failures, ElementsAre("High"));

    presenter->RequestInterstitial();
    EXPECT_EQ(disabled->requests, 0);
    EXPECT_EQ(high->requests, 1);
}

TEST_F(Interstitials, TheImpressionAndTheCompletionShareOneTransaction)
{
    Show();
    ASSERT_THAT(analytics->Names(), ElementsAre("interstitialImpression", "interstitialCompleted"));
    const std::string id = analytics->Last("interstitialImpression").Get("TransactionId").ToString();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(analytics->Last("interstitialCompleted").Get("TransactionId").ToString(), id);
    EXPECT_EQ(analytics->Last("interstitialCompleted").Get("AdProvider").ToString(), "Scripted");
    EXPECT_EQ(analytics->Last("interstitialCompleted").Get("DidForceClose").ToString(), "False");

    // This second object shares `transactionIds` with the presenter's analytics, so an id left
    // over from the show would turn up here.
    InterstitialAnalytics(analytics, transactionIds).LogInterstitialCompleted("Scripted", "again", false);
    EXPECT_EQ(analytics->Last("interstitialCompleted").Get("TransactionId").ToString(), "")
        << "a completion without a new impression";
}

TEST_F(Interstitials, FetchingWaitsForAnAdUntilItsTimeOut)
{
    ad->available = false;
    const auto log = New<RecordingLog>();
    const int frames = RunToEnd(presenter->FetchAndShowInterstitial(5));
    // RunToEnd gives the frames used: 5 s at 60 frames a second is 300, with 2 frames of
    // tolerance. The long wait still makes a single request.
    EXPECT_NEAR(frames, 5 * 60, 2);
    EXPECT_EQ(ad->requests, 1);
    EXPECT_THAT(log->text,
                testing::HasSubstr("Failed showing interstitial, no provider had an interstitial available."));
}

TEST_F(Interstitials, TheControllerSkipsTheFirstTryOfAProcessAndAnyTryWhileOneRuns)
{
    const auto controller = New<InterstitialController>(presenter, New<InterstitialAvailabilityProvider>());
    controller->TryShowInterstitial();
    Step();
    EXPECT_EQ(ad->shows, 0);
    EXPECT_TRUE(controller->IsTerminated());

    controller->TryShowInterstitial();
    EXPECT_FALSE(controller->IsTerminated());
    // Made while the second try is still running, this one must be dropped; otherwise `shows`
    // would end at 2.
    controller->TryShowInterstitial();
    ASSERT_TRUE(StepUntil([&] { return controller->IsTerminated(); }));
    EXPECT_EQ(ad->shows, 1);
    // The count covers all three tries, so the skipped first one asked for nothing either.
    EXPECT_EQ(ad->requests, 1) << "the next one is asked for after the show";
}

} // namespace
} // namespace fizzmere::ads

/*
 * Plays scripted videos through the rewarded-video presenter and checks cool-downs, the daily
 * limit, payout, events, music and provider choice. A watched video is stored per placement; the
 * cool-down and the count of the day are both worked out from that stored data and the simulated
 * clock. The presenter, its cool-downs and its retriever therefore share one store factory and one
 * clock in the fixture. Tests set the time, watch a video, move the time and ask again.
 */
#include "ads/rules/RewardedVideoPresenter.h"

#include "ads/rules/AdAnalytics.h"
#include "ads/rules/SessionHandlers.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "tests/ads/rules/AdTestDoubles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FixedConfigGetter.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::ads {
namespace {

using testing::ElementsAre;

struct RewardedVideos : EngineTest
{
    RewardedVideos()
    {
        config->section.configurationSelectionRules = {{"everyone", {}}};
        // Names tie the configuration together: the rule picks "everyone", that entry lists
        // "Lives", and "Lives" describes the placement OutOfLives with 600 s of cool-down and 5
        // videos a day.
        config->section.rewardedVideoConfigurations = {{"everyone", {"Lives"}}};
        config->section.rewardedVideoContextConfiguration = {{.name = "Lives",
                                                              .rewardedVideoContext = "OutOfLives",
                                                              .isActive = true,
                                                              .coolDownInSeconds = 600,
                                                              .dailyLimit = 5}};
        // This requirement covers enabled placements alone; the cool-downs and the daily limit
        // reach the presenter through its constructor.
        presenter->RegisterRequirement(New<RewardedVideoEnabledRequirement>(configuration));
        presenter->RegisterRewardedVideoProvider(video);
        presenter->OnRewardedVideoFailed().Subscribe(
            [this](RewardedVideoEventData data) { failures.push_back(data.providerName + "/" + data.context); });
    }

    /// What the completion callback heard: "" when it was not called.
    std::string Watch(const AdGroupContext& placement = AdGroupContext::OutOfLives)
    {
        std::string heard;
        // RunToEnd finishes the show before this function returns, so the callback may capture the
        // local by reference. "no" is a call with false, which a test must tell apart from no call
        // at all.
        RunToEnd(presenter->ShowRewardedVideo(Request(placement), [&](bool done) { heard = done ? "yes" : "no"; }));
        return heard;
    }

    static RewardedVideoParameters Request(const AdGroupContext& placement)
    {
        // One Life is the reward, and the last text is what the events carry as AdsContext.
        return {placement, {{.itemType = "Life", .amount = 1}}, "OutOfLivesPopup"};
    }

    // Each day is in March 2026, in UTC, the zone in which the daily limit turns over.
    static void At(int day, int hour, int minute = 0, int second = 0)
    {
        Clock::Simulate({2026, 3, day, hour, minute, second, DateTimeKind::Utc});
    }

    Ref<runtime::VelmoraDateTime> clock = New<runtime::VelmoraDateTime>();
    Ref<FixedConfigGetter<AdConfiguration>> config = New<FixedConfigGetter<AdConfiguration>>();
    Ref<AdConfigurationProvider> configuration = New<AdConfigurationProvider>(
        config, New<RequirementsConfigurationResolver>(New<FixedInstallAge>(), New<FixedProgression>()));
    Ref<RewardedVideoStoreFactory> stores = New<RewardedVideoStoreFactory>();
    // Built from the three members above it, so their order of declaration matters.
    Ref<RewardedVideoCoolDowns> coolDowns = New<RewardedVideoCoolDowns>(configuration, stores, clock);
    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    Ref<RewardedVideoAnalytics> videoAnalytics = New<RewardedVideoAnalytics>(analytics, New<TransactionIdProvider>());
    Ref<CountingMusic> music = New<CountingMusic>();
    Ref<RewardedVideoPresenter> presenter =
        New<RewardedVideoPresenter>(music, coolDowns, videoAnalytics, New<NullSessionHandler>(),
                                    New<RewardedVideoAmountWatchedTodayRetriever>(stores, clock), clock);
    Ref<ScriptedVideos> video = New<ScriptedVideos>();
    std::vector<std::string> failures;
};

TEST_F(RewardedVideos, AWatchedVideoStartsTheCoolDownOfItsPlacementAlone)
{
    At(1, 10);
    EXPECT_TRUE(presenter->CanShowRewardedVideo("OutOfLives"));
    EXPECT_EQ(Watch(), "yes");
    At(1, 10, 1, 40);
    // 100 s of the 600 s have passed, which leaves 500 s, or 8 minutes and 20 seconds.
    EXPECT_EQ(coolDowns->SecondsLeft("OutOfLives"), 500);
    EXPECT_EQ(presenter->GetTimeLeftString("OutOfLives"), "08:20");
    EXPECT_FALSE(presenter->CanShowRewardedVideo("OutOfLives"));
    EXPECT_EQ(presenter->GetVideosWatchedAmountToday("OutOfLives"), 1);

    EXPECT_FALSE(presenter->IsPlacementEnabled("Shop")) << "not named by the active rule";
    // Having no cool-down is not enough to show a video: the same placement is refused because it
    // is not enabled.
    EXPECT_FALSE(presenter->IsInCooldown("Shop"));
    EXPECT_EQ(presenter->GetTimeLeftString("Shop"), "");
    EXPECT_FALSE(presenter->CanShowRewardedVideo("Shop"));

    // Exactly 600 s after the video the cool-down is over; the last second is not counted once
    // more.
    At(1, 10, 10, 0);
    EXPECT_FALSE(presenter->IsInCooldown("OutOfLives"));
    EXPECT_TRUE(presenter->CanShowRewardedVideo("OutOfLives"));
}

TEST_F(RewardedVideos, TheDailyLimitWaitsForTheNextUtcMidnightAndANewDayCountsAfresh)
{
    // The videos are an hour apart, so the 600 s cool-down is over before each next one and the
    // fifth reaches the limit.
    for (int hour = 10; hour < 15; ++hour)
    {
        At(5, hour);
        ASSERT_EQ(Watch(), "yes");
    }
    At(5, 15);
    // The last video was at 14:00 and its own cool-down ended at 14:10, so the 9 hours come from
    // the limit.
    EXPECT_EQ(coolDowns->SecondsLeft("OutOfLives"), 9 * 3600) << "until the next UTC midnight";
    EXPECT_EQ(presenter->GetTimeLeftString("OutOfLives"), "09:00:00");
    EXPECT_EQ(presenter->GetVideosWatchedAmountToday("OutOfLives"), 5);

    At(6, 0, 0, 1);
    EXPECT_FALSE(presenter->IsInCooldown("OutOfLives"));
    // The count reads 0 before anything new is watched, so the stored 5 is judged by its date when
    // it is asked for.
    EXPECT_EQ(presenter->GetVideosWatchedAmountToday("OutOfLives"), 0);
    ASSERT_EQ(Watch(), "yes");
    EXPECT_EQ(presenter->GetVideosWatchedAmountToday("OutOfLives"), 1);

    // 6 April follows a video watched on 6 March: comparing the day number alone would still give
    // 1.
    Clock::Simulate({2026, 4, 6, 12, 0, 0, DateTimeKind::Utc});
    EXPECT_EQ(presenter->GetVideosWatchedAmountToday("OutOfLives"), 0) << "the same day of another month";
    ASSERT_EQ(Watch(), "yes");
    // The key ends in the placement's name, which keeps the count of each placement apart.
    EXPECT_EQ(runtime::SignedRecord<RewardedVideoPersistedData>("RewardedVideoStore", "WatchVideoCooldown_OutOfLives")
                  ->Load()
                  .totalPlayedToday,
              1);
    EXPECT_EQ(runtime::SignedRecord<RewardedVideoPersistedData>("RewardedVideoStore", "WatchVideoCooldown_OutOfLives")
                  ->Load()
                  .lastPlayedDate,
              "2026-04-06 12:00:00");
}

TEST_F(RewardedVideos, TheTimeLeftShowsTotalHours)
{
    // 245 s is 4 minutes and 5 seconds; the hours appear once there is at least one, and they go
    // past 24 without turning into days.
    EXPECT_EQ(RewardedVideoCoolDowns::FormatTimeLeft(4 * 60 + 5), "04:05");
    EXPECT_EQ(RewardedVideoCoolDowns::FormatTimeLeft(2 * 3600 + 3 * 60 + 4), "02:03:04");
    EXPECT_EQ(RewardedVideoCoolDowns::FormatTimeLeft(25 * 3600), "25:00:00");

    // Changed after the presenter was built, and still expected to count, so the configuration may
    // not be copied at construction.
    config->section.rewardedVideoContextConfiguration[0].coolDownInSeconds = 25 * 3600;
    At(1, 10);
    Watch();
    // Setting 10:00 again takes out any time that the show's frames may have added, so the full 25
    // hours are left.
    At(1, 10);
    EXPECT_EQ(presenter->GetTimeLeftString("OutOfLives"), "25:00:00");
}

TEST_F(RewardedVideos, AVideoThatIsNotWatchedPaysNothingAndStartsNoCoolDown)
{
    video->watched = false;
    EXPECT_EQ(Watch(), "no");
    EXPECT_FALSE(presenter->IsInCooldown("OutOfLives"));
    // The video did open, so its impression is logged, but there is no completed event for an
    // unwatched one.
    EXPECT_THAT(analytics->Names(), ElementsAre("rewardedVideoImpression"));

    // The switches add up from here: each further case keeps the earlier ones turned off.
    video->opens = false;
    EXPECT_EQ(Watch(), "no") << "one that fails to show";
    video->closes = false;
    EXPECT_EQ(Watch(), "") << "a provider that ends without closing its video";
    // One failure for each of the three cases, including the one in which the provider did not
    // call back.
    EXPECT_THAT(failures, ElementsAre("Scripted/OutOfLives", "Scripted/OutOfLives", "Scripted/OutOfLives"));
    EXPECT_EQ(presenter->GetVideosWatchedAmountToday("OutOfLives"), 0);

    video->available = false;
    EXPECT_EQ(Watch(), "no") << "no provider had one";
    // The three played cases paused and resumed the music in pairs. The fourth found no video, so
    // it left the music alone.
    EXPECT_EQ(music->paused, 3);
    EXPECT_EQ(music->resumed, 3);
}

TEST_F(RewardedVideos, TheDisplayedImpressionAndCompletedEventsShareOneTransaction)
{
    videoAnalytics->LogVideoPlacementDisplayed(Request("Shop"));
    // Displayed twice for one placement: the id read below is that of the later event, and the
    // impression and completion must carry the same one.
    videoAnalytics->LogVideoPlacementDisplayed(Request("OutOfLives"));
    videoAnalytics->LogVideoPlacementDisplayed(Request("OutOfLives"));
    const std::string id = analytics->Last("RewardedVideoPlacementDisplayed").Get("TransactionId").ToString();
    Watch();
    EXPECT_EQ(analytics->Last("rewardedVideoImpression").Get("TransactionId").ToString(), id);
    const analytics::LoggedEvent& completed = analytics->Last("rewardedVideoCompleted");
    EXPECT_EQ(completed.Get("TransactionId").ToString(), id);
    EXPECT_EQ(completed.Get("Location").ToString(), "OutOfLives");
    EXPECT_EQ(completed.Get("Rewards").ToString(), R"([{"Type":"Life","Amount":1}])");
    EXPECT_EQ(completed.Get("AdsContext").ToString(), "OutOfLivesPopup");

    videoAnalytics->LogVideoImpression(Request("OutOfLives"), "Scripted", "next");
    // The completed video used up the id of its placement, and nothing was displayed since, so the
    // text is empty.
    EXPECT_EQ(analytics->Last("rewardedVideoImpression").Get("TransactionId").ToString(), "");
    videoAnalytics->LogVideoImpression(Request("Shop"), "Scripted", "next");
    EXPECT_EQ(analytics->Last("rewardedVideoImpression").Get("TransactionId").ToString().size(), 36u)
        << "another placement keeps its own";
}

TEST_F(RewardedVideos, EndingTheFiberMidVideoResumesTheMusic)
{
    // 100 frames are far more than the 5 steps below, so the fiber is ended while the video is
    // still playing.
    video->frames = 100;
    const auto fiber = New<Fiber>(presenter->ShowRewardedVideo(Request("OutOfLives"), {}));
    Step(5);
    EXPECT_TRUE(presenter->IsPlayingVideo());
    EXPECT_EQ(music->paused, 1);
    fiber->Terminate();
    // The routine does not get to its last lines here, so the playing state and the music have to
    // be restored when it is torn down.
    EXPECT_FALSE(presenter->IsPlayingVideo());
    EXPECT_EQ(music->resumed, 1);
}

TEST_F(RewardedVideos, RequestsAndFetchingAskOnlyEnabledProviders)
{
    const auto disabled = New<ScriptedVideos>("Disabled", 5);
    disabled->enabled = false;
    presenter->RegisterRewardedVideoProvider(disabled);
    EXPECT_THROW(presenter->RegisterRewardedVideoProvider(video), Error);
    presenter->RequestVideo();
    EXPECT_EQ(disabled->requests, 0);
    EXPECT_EQ(video->requests, 1);
    // The provider has a video, as `available` is on, but being disabled outweighs that when it is
    // asked about by name.
    EXPECT_FALSE(presenter->IsVideoAvailableForProvider("Disabled", "OutOfLives"));
    EXPECT_FALSE(presenter->IsRequestingVideoForContext("OutOfLives")) << "one is ready";

    video->available = false;
    video->preparing = true;
    EXPECT_TRUE(presenter->IsRequestingVideoForContext("OutOfLives"));
    bool called = false;
    const int frames =
        RunToEnd(presenter->FetchAndShowRewardedVideo(Request("OutOfLives"), [&](bool) { called = true; }, 3));
    // 3 s at 60 frames a second is 180 frames, give or take 2.
    EXPECT_NEAR(frames, 3 * 60, 2);
    // Running out of time leaves the callback uncalled, unlike a direct show without a video,
    // which reports false.
    EXPECT_FALSE(called) << "no video came";
    // One request came from RequestVideo above and one from the fetch.
    EXPECT_EQ(video->requests, 2);
}

} // namespace
} // namespace fizzmere::ads

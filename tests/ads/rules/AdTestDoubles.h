/*
 * Provides hand-set doubles for the interfaces that the ad rules depend on, shared by the
 * interstitial, mediation and rewarded-video tests. A test changes their public fields between
 * calls and reads their counters afterwards. The two scripted providers are coroutines: they
 * report the opening through one callback, yield frames, then report the close through the other,
 * so a show must be stepped to its end before its completion can be checked. Turning off `closes`
 * leaves out the second callback, which imitates a provider that ends without an answer.
 */
#pragma once

#include "ads/rules/AdConfiguration.h"
#include "ads/rules/InterstitialContracts.h"
#include "ads/rules/RewardedVideoContracts.h"
#include "runtime/install/InstallTime.h"
#include "runtime/tools/VelmoraDateTime.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace fizzmere::ads {

struct FixedProgression : IGameProgressionProvider
{
    int Get() const override { return level; }
    int level = 1;
};

struct FixedInstallAge : IInstallTimeForAds
{
    int GetSecondsSinceFirstInstall() const override { return seconds; }
    int seconds = 0;
};

struct NoPayer : IPayingUserProvider
{
    bool IsPayingUser() const override { return paying; }
    bool paying = false;
};

struct CountingMusic : IMusicControlProvider
{
    void PauseMusic() override { ++paused; }
    void ResumeMusic() override { ++resumed; }
    int paused = 0, resumed = 0;
};

/// An interstitial source whose ad opens, waits a frame and closes, unless told to fail.
struct ScriptedInterstitials : IInterstitialProvider
{
    ScriptedInterstitials(std::string name, int priority) : name(std::move(name)), priority(priority) {}

    bool IsInterstitialAvailable() const override { return available; }
    bool IsRequestingInterstitial() const override { return false; }
    void RequestInterstitial() override { ++requests; }
    int Priority() const override { return priority; }
    std::string AdProviderDisplayName() const override { return name; }
    bool AreInterstitialsEnabled() const override { return enabled; }

    Routine ShowInterstitial(Started started, Completed completed) override
    {
        ++shows;
        // The counter was raised first, so the first ad reports ad-1 and the second ad-2.
        started({"ad-" + std::to_string(shows)});
        co_yield NextFrame;
        // With `closes` off the routine ends without a completion, which the presenter has to
        // notice by itself. The flag is read after the frame, so a test may still change it
        // mid-show.
        if (closes)
            completed({.didForceClose = false, .uniqueIdentifier = "ad-" + std::to_string(shows)});
    }

    std::string name;
    int priority;
    bool available = true, enabled = true, closes = true;
    int requests = 0, shows = 0;
};

/// The callbacks of a video show, which note in `heard` what the provider hands over: "started <id>" when the video
/// opens, "completed <id> <watched> \"<reason>\"" when it closes.
inline IRewardedVideoProvider::Started NoteVideoStarted(std::vector<std::string>& heard)
{
    // The vector is captured by reference and must outlive the show, because the provider calls
    // back while its routine runs.
    return [&heard](VideoImpressionParameters started) { heard.push_back("started " + started.uniqueIdentifier); };
}

inline IRewardedVideoProvider::Completed NoteVideoCompleted(std::vector<std::string>& heard)
{
    return [&heard](VideoCompletedParameters completed) {
        heard.push_back(fmt::format("completed {} {} \"{}\"", completed.uniqueIdentifier, completed.didComplete,
                                    completed.forceCloseReason));
    };
}

/// A rewarded-video source: its video opens, plays a few frames and closes watched, skipped or not at all.
struct ScriptedVideos : IRewardedVideoProvider
{
    explicit ScriptedVideos(std::string name = "Scripted", int priority = 0) : name(std::move(name)), priority(priority)
    {}

    bool IsVideoAvailableForContext(const AdGroupContext&) const override { return available; }
    bool IsVideoAvailable() const override { return available; }
    bool IsPreparingVideoForContext(const AdGroupContext&) const override { return preparing; }
    bool IsPreparingVideo() const override { return preparing; }
    void RequestVideo() override { ++requests; }
    int Priority() const override { return priority; }
    std::string AdProviderDisplayName() const override { return name; }
    bool AreVideosEnabled() const override { return enabled; }

    Routine ShowVideo(AdGroupContext, Started started, Completed completed) override
    {
        ++shows;
        // A video that does not open still spends its frames and then reports didComplete as
        // false, even with `watched` left on.
        if (opens)
            started({"video-" + std::to_string(shows)});
        // With `frames` at 0 the video goes from opening to close without a yield.
        for (int frame = 0; frame < frames; ++frame)
            co_yield NextFrame;
        if (closes)
            completed({.didComplete = opens && watched, .forceCloseReason = "", .uniqueIdentifier = "video-1"});
    }

    std::string name;
    int priority;
    bool available = true, preparing = false, enabled = true, opens = true, watched = true, closes = true;
    int frames = 3, requests = 0, shows = 0;
};

} // namespace fizzmere::ads

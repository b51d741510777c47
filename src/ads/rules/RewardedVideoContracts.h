#pragma once

#include "ads/rules/AdContracts.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a rewarded-video source offers the presenter, and what the presenter offers the game.

namespace fizzmere::ads {

struct RewardedVideoReward
{
    /// An inventory item id.
    std::string itemType;
    int amount = 0;
};

/// One request to show a video.
struct RewardedVideoParameters
{
    RewardedVideoParameters() = default;
    /// Encodes the rewards once, as a JSON list of {"Type", "Amount"}.
    RewardedVideoParameters(AdGroupContext adGroupContext, const std::vector<RewardedVideoReward>& rewards,
                            std::optional<std::string> context);

    AdGroupContext adGroupContext;
    /// The JSON text of the rewards.
    std::string rewards = "[]";
    /// Why the player watches: the caller's analytics tag.
    std::optional<std::string> context;
};

struct RewardedVideoEventData
{
    std::string providerName;
    /// The placement.
    std::string context;
};

/// Handed over by a provider when a video opens.
struct VideoImpressionParameters
{
    std::string uniqueIdentifier;
};

/// Handed over by a provider when a video closes.
struct VideoCompletedParameters
{
    /// Watched to the end: the reward is due.
    bool didComplete = false;
    /// Empty when the ad closed normally.
    std::string forceCloseReason;
    std::string uniqueIdentifier;
};

/// One source of rewarded videos. Called on the main thread only.
class IRewardedVideoProvider : public virtual Object
{
public:
    using Started = std::function<void(VideoImpressionParameters)>;
    using Completed = std::function<void(VideoCompletedParameters)>;

    virtual bool IsVideoAvailableForContext(const AdGroupContext& context) const = 0;
    virtual bool IsVideoAvailable() const = 0;
    virtual bool IsPreparingVideoForContext(const AdGroupContext& context) const = 0;
    virtual bool IsPreparingVideo() const = 0;
    /// Starts loading unless a video is loaded or loading.
    virtual void RequestVideo() = 0;
    /// Higher is asked first.
    virtual int Priority() const = 0;
    virtual std::string AdProviderDisplayName() const = 0;
    virtual bool AreVideosEnabled() const = 0;

    /// Calls `started` when the video opens and `completed` when it closes, both before the routine ends. Either
    /// may be empty.
    virtual Routine ShowVideo(AdGroupContext context, Started started, Completed completed) = 0;
};

/// One rule that must hold before a placement offers a video.
class IRewardedVideoRequirement : public virtual Object
{
public:
    virtual bool MeetsRequirement(const AdGroupContext& context) const = 0;
};

/// Answers the views' questions about a placement and runs one video at a time.
class IRewardedVideoPresenter : public virtual Object
{
public:
    /// A provider that is already registered throws.
    virtual void RegisterRewardedVideoProvider(Ref<IRewardedVideoProvider> provider) = 0;
    /// The placement has settings, and they switch it on.
    virtual bool IsPlacementEnabled(const AdGroupContext& context) const = 0;
    virtual bool IsVideoAvailableForProvider(const std::string& displayName, const AdGroupContext& context) const = 0;
    virtual bool IsInCooldown(const AdGroupContext& context) const = 0;
    /// "mm:ss" under an hour, else "hh:mm:ss" in total hours; "" when not cooling down.
    virtual std::string GetTimeLeftString(const AdGroupContext& context) const = 0;
    /// The requirements hold, the placement is not cooling down, and an enabled provider has a video for it.
    virtual bool CanShowRewardedVideo(const AdGroupContext& context) const = 0;
    virtual bool MeetsRequirements(const AdGroupContext& context) const = 0;
    virtual bool IsRequestingVideoForContext(const AdGroupContext& context) const = 0;
    virtual bool IsPlayingVideo() const = 0;
    /// Asks every enabled provider to load one.
    virtual void RequestVideo() = 0;
    virtual void RegisterRequirement(Ref<IRewardedVideoRequirement> requirement) = 0;
    /// `completed` hears whether the reward is due; it is not called when a provider ends without closing its video.
    virtual Routine ShowRewardedVideo(RewardedVideoParameters parameters, std::function<void(bool)> completed) = 0;
    /// Waits up to `timeoutSeconds` for a video; ends without calling `completed` when none came.
    virtual Routine FetchAndShowRewardedVideo(RewardedVideoParameters parameters, std::function<void(bool)> completed,
                                              int timeoutSeconds) = 0;
    /// Those of the current UTC day.
    virtual int GetVideosWatchedAmountToday(const AdGroupContext& context) const = 0;
    virtual bool IsRequestingVideo() const = 0;
};

class IRewardedVideoEvents : public virtual Object
{
public:
    virtual Event<RewardedVideoEventData>& OnRewardedVideoCompleted() = 0;
    virtual Event<RewardedVideoEventData>& OnRewardedVideoImpression() = 0;
    /// A provider was asked and ended without a completed video.
    virtual Event<RewardedVideoEventData>& OnRewardedVideoFailed() = 0;
};

/// Reports the placements that the views show.
class IRewardedVideoAnalytics : public virtual Object
{
public:
    virtual void LogVideoImpression(const RewardedVideoParameters& parameters, const std::string& adProvider,
                                    const std::string& uniqueIdentifier) = 0;
    virtual void LogVideoCompleted(const RewardedVideoParameters& parameters, const std::string& adProvider,
                                   const std::string& uniqueIdentifier, const std::string& forceCloseReason) = 0;
    /// A view shows the placement's watch-video button as enabled.
    virtual void LogVideoPlacementDisplayed(const RewardedVideoParameters& parameters) = 0;
};

} // namespace fizzmere::ads

/*
 * Declares the enabled check for a placement and the presenter that the game talks to. One
 * presenter object serves two interfaces: callers use it to query, request and show videos, and
 * listeners take the completed, impression and failed events from the same object. Providers and
 * requirements are not constructor arguments but arrive through the two Register methods, and the
 * presenter keeps them in lists of its own.
 */
#pragma once

#include "ads/rules/RewardedVideoCoolDowns.h"

#include <vector>

// Shows a rewarded video when the game asks for one, once its placement's settings allow it.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::runtime {
class IVelmoraDateTime;
}

namespace fizzmere::ads {

class IAdConfigurationProvider;

/// The placement has settings, and they switch it on.
class RewardedVideoEnabledRequirement final : public IRewardedVideoRequirement
{
public:
    explicit RewardedVideoEnabledRequirement(Ref<IAdConfigurationProvider> configuration)
        : configuration(std::move(configuration))
    {}

    bool MeetsRequirement(const AdGroupContext& context) const override;

private:
    Ref<IAdConfigurationProvider> configuration;
};

class RewardedVideoPresenter final : public IRewardedVideoPresenter, public IRewardedVideoEvents
{
public:
    RewardedVideoPresenter(Ref<IMusicControlProvider> music, Ref<IRewardedVideoCoolDowns> coolDowns,
                           Ref<IRewardedVideoAnalytics> analytics, Ref<ISessionHandler> sessionHandler,
                           Ref<IRewardedVideoAmountWatchedTodayRetriever> watchedToday,
                           Ref<runtime::IVelmoraDateTime> clock);

    // An added provider has to take its place by priority, because the list is kept highest first.
    void RegisterRewardedVideoProvider(Ref<IRewardedVideoProvider> provider) override;
    bool IsPlacementEnabled(const AdGroupContext& context) const override;
    bool IsVideoAvailableForProvider(const std::string& displayName, const AdGroupContext& context) const override;
    bool IsInCooldown(const AdGroupContext& context) const override;
    std::string GetTimeLeftString(const AdGroupContext& context) const override;
    // RewardedVideoPurchaseHandler asks this before it shows anything, and calls RequestVideo
    // instead when the answer is no.
    bool CanShowRewardedVideo(const AdGroupContext& context) const override;
    bool MeetsRequirements(const AdGroupContext& context) const override;
    bool IsRequestingVideoForContext(const AdGroupContext& context) const override;
    bool IsPlayingVideo() const override { return isPlayingVideo; }
    void RequestVideo() override;
    void RegisterRequirement(Ref<IRewardedVideoRequirement> requirement) override;
    // Parameters and callback come by value, so the routine can keep its own copies while it is
    // suspended; what the callback captures by reference still has to outlive it.
    Routine ShowRewardedVideo(RewardedVideoParameters parameters, std::function<void(bool)> completed) override;
    Routine FetchAndShowRewardedVideo(RewardedVideoParameters parameters, std::function<void(bool)> completed,
                                      int timeoutSeconds) override;
    int GetVideosWatchedAmountToday(const AdGroupContext& context) const override;
    // Asks about the default context alone; to learn about another placement, call
    // IsRequestingVideoForContext with its context.
    bool IsRequestingVideo() const override { return IsRequestingVideoForContext(AdGroupContext::Default); }

    // The three accessors return references to members, so a subscriber attaches to the
    // presenter's own event, and the reference is valid only as long as the presenter.
    Event<RewardedVideoEventData>& OnRewardedVideoCompleted() override { return completedEvent; }
    Event<RewardedVideoEventData>& OnRewardedVideoImpression() override { return impressionEvent; }
    Event<RewardedVideoEventData>& OnRewardedVideoFailed() override { return failedEvent; }

private:
    void VideoStarted(const Ref<IRewardedVideoProvider>& provider, const RewardedVideoParameters& parameters,
                      const std::string& uniqueIdentifier);
    void VideoCompleted(const Ref<IRewardedVideoProvider>& provider, const RewardedVideoParameters& parameters,
                        const VideoCompletedParameters& completion);

    Ref<IMusicControlProvider> music;
    Ref<IRewardedVideoCoolDowns> coolDowns;
    Ref<IRewardedVideoAnalytics> analytics;
    Ref<ISessionHandler> sessionHandler;
    Ref<IRewardedVideoAmountWatchedTodayRetriever> watchedToday;
    Ref<runtime::IVelmoraDateTime> clock;
    /// Highest priority first.
    std::vector<Ref<IRewardedVideoProvider>> providers;
    std::vector<Ref<IRewardedVideoRequirement>> requirements;
    // One flag for the whole presenter, not one per placement, which is why IsPlayingVideo takes
    // no context.
    bool isPlayingVideo = false;
    Event<RewardedVideoEventData> completedEvent, impressionEvent, failedEvent;
};

void RegisterRewardedVideoTypes(TypeModule& module);

} // namespace fizzmere::ads

#pragma once

#include "ads/rules/RewardedVideoContracts.h"

// The development rewarded video: a plain view of the game in place of the network's ad, for development without the
// ad network. The video counts as watched once three seconds have passed.

namespace fizzmere::ads::mediation {

class IRewardedVideoViewController;
class IViewControllerFactory;

class EditorRewardedVideoProvider final : public IRewardedVideoProvider
{
public:
    static constexpr std::string_view FORCE_CLOSE_REASON = "xpromo-auto";

    explicit EditorRewardedVideoProvider(Ref<IViewControllerFactory> viewControllerFactory);

    bool areVideosEnabled = true;

    bool IsVideoAvailableForContext(const AdGroupContext& /*context*/) const override { return IsVideoAvailable(); }
    bool IsVideoAvailable() const override { return true; }
    bool IsPreparingVideoForContext(const AdGroupContext& /*context*/) const override { return IsPreparingVideo(); }
    bool IsPreparingVideo() const override { return true; }
    void RequestVideo() override {}
    int Priority() const override { return 2; }
    std::string AdProviderDisplayName() const override { return "EditorRewardedVideo"; }
    bool AreVideosEnabled() const override { return areVideosEnabled; }
    /// Ends without `videoCompleted` when the view was closed before the video ended.
    Routine ShowVideo(AdGroupContext context, Started videoStarted, Completed videoCompleted) override;

private:
    Ref<IViewControllerFactory> viewControllerFactory;
    Ref<IRewardedVideoViewController> rewardedVideoViewController;
};

} // namespace fizzmere::ads::mediation

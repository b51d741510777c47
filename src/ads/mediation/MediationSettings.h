#pragma once

#include "ads/rules/AdContracts.h"
#include "runtime/logging/Log.h"

#include <map>
#include <optional>
#include <string>

// How the game sets up the ad network, and what it tells it about which ads may be shown.

namespace fizzmere::ads::mediation {

inline constexpr runtime::Category IronSourceLogCategory{"Ironsource Mediation"};

enum class RewardedVideoLoadMode : std::int32_t
{
    /// The ad network fetches a video by itself, and a new one after each show.
    Auto = 0,
    /// Each load is asked for.
    Manual = 1,
};

/// How the game sets up the ad network. Filled in code and never stored.
struct IronsourceData
{
    IronsourceData(std::string appKey, std::string userId) : appKey(std::move(appKey)), userId(std::move(userId)) {}

    /// The context's placement, else that of "Default", else "Default".
    std::string GetRewardedVideoPlacementFor(const AdGroupContext& context) const;

    /// The network's id of the application, not a secret.
    std::string appKey;
    std::string userId;
    RewardedVideoLoadMode rewardedVideoLoadMode = RewardedVideoLoadMode::Auto;
    std::string interstitialPlacementName = "Default";
    std::int32_t interstitialAdPriority = 0;
    std::int32_t rewardedVideoAdPriority = 0;

    /// The network's placement for each ad context.
    std::map<AdGroupContext, std::string> placementNamesByAdGroupContext;
    std::optional<std::map<std::string, std::string>> segmentCustomParameters;
};

/// Whether the game lets ads of each kind be shown at all.
class IAdAvailabilityProvider : public virtual Object
{
public:
    virtual bool AreRewardedVideosEnabled() const = 0;
    virtual bool AreInterstitialsEnabled() const = 0;
};

/// A blocking waiting view for the time that the consent form takes to come up.
class ILoadingView : public virtual Object
{
public:
    virtual void ShowLoadingView() = 0;
    /// Does nothing while none is shown.
    virtual void CloseLoadingView() = 0;
};

/// Keeps the return from a full-screen ad from counting as the app's coming back to the foreground.
class ISessionHandler : public virtual Object
{
public:
    virtual void IgnoreNextOnResume() = 0;
};

/// Pushes the activity's ignore counter, which the next resume clears.
class AndroidSessionHandler : public ISessionHandler
{
public:
    void IgnoreNextOnResume() override;
};

/// For a phone without the activity's bridge.
class NullSessionHandler : public ISessionHandler
{
public:
    void IgnoreNextOnResume() override {}
};

} // namespace fizzmere::ads::mediation

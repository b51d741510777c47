#pragma once

#include "ads/mediation/MediationSettings.h"
#include "analytics/consent/AppTracking.h"
#include "analytics/consent/UserMessagingPlatform.h"
#include "platform/consent/ConsentService.h"

namespace fizzmere::ads::mediation {

struct FixedTracking : analytics::ITrackingStatus
{
    analytics::TrackingAuthorizationStatus GetTrackingAuthorizationStatus() const override { return status; }
    analytics::TrackingAuthorizationStatus status = analytics::TrackingAuthorizationStatus::NotSupported;
};

/// Counts what the game's spinner would do.
struct CountingLoadingView : ILoadingView
{
    void ShowLoadingView() override { ++shown; }
    void CloseLoadingView() override { ++closed; }
    int shown = 0, closed = 0;
};

struct AdsEnabled : IAdAvailabilityProvider
{
    bool AreRewardedVideosEnabled() const override { return true; }
    bool AreInterstitialsEnabled() const override { return true; }
};

struct CountingSessions : ISessionHandler
{
    void IgnoreNextOnResume() override { ++ignored; }
    int ignored = 0;
};

} // namespace fizzmere::ads::mediation

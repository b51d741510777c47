/*
 * Supplies the doubles and the ready-made consent form that the mediation tests share. The doubles
 * give fixed answers or count calls, and the form is the real controller wired to them, so a test
 * changes a field on a double, runs the form or an ad provider, and reads the counters afterwards.
 */
#pragma once

#include "ads/mediation/MediationSettings.h"
#include "ads/mediation/PersonalizedAdsForm.h"
#include "analytics/consent/AppTracking.h"
#include "analytics/consent/UserMessagingPlatform.h"
#include "platform/consent/ConsentService.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::ads::mediation {

struct FixedTracking : analytics::ITrackingStatus
{
    analytics::TrackingAuthorizationStatus GetTrackingAuthorizationStatus() const override { return status; }
    // Starts at a status for which the form may be shown, so a test that wants it held back has to
    // set another.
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

/// The personalized-ads form over the stand-in consent service, with a tracking status that a test sets, a counted
/// spinner and the form's analytics recorded.
struct PersonalizedAdsFormParts
{
    // Members are initialised in the order they are declared, so form must stay last: it takes the
    // consent, spinner, tracking and analytics objects above it.
    Ref<platform::ConsentServiceStandIn> consentService = New<platform::ConsentServiceStandIn>();
    Ref<analytics::UserMessagingPlatform> consent = New<analytics::UserMessagingPlatform>(consentService);
    Ref<FixedTracking> tracking = New<FixedTracking>();
    Ref<CountingLoadingView> spinner = New<CountingLoadingView>();
    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    Ref<PersonalizedAdsFormController> form = New<PersonalizedAdsFormController>(
        consent, spinner, tracking, New<PersonalizedAdsConsentAnalyticsReporter>(analytics));
};

} // namespace fizzmere::ads::mediation

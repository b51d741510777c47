/*
 * Runs the consent form and decides whether it is due. ShowForm keeps a loading view open around
 * the platform's form and reports its showing and closing to analytics. The controller stores no
 * answer itself: both queries go to the consent platform, though ShouldShowForm checks the
 * tracking status first.
 */
#include "ads/mediation/PersonalizedAdsForm.h"

#include "ads/mediation/MediationSettings.h"
#include "analytics/client/EventContract.h"
#include "analytics/client/IAnalytics.h"
#include "analytics/consent/AppTracking.h"
#include "analytics/consent/UserMessagingPlatform.h"
#include "core/types/TypeRegistry.h"
#include "foundation/fibers/Fiber.h"

#include <fmt/format.h>

namespace fizzmere::ads::mediation {
namespace {

struct ConsentFormShownEvent
{};

struct ConsentFormClosedEvent
{};

} // namespace

// The event structs are local to this file, so they are registered here. Their registered names
// are written out and do not follow the C++ namespace, so renaming a struct leaves them unchanged.
void RegisterPersonalizedAdsFormTypes(TypeModule& module)
{
    module.Add<ConsentFormShownEvent>("VelmoraModules.IronsourceMediation.ConsentFormShownEvent")
        .Attributes(analytics::EventAttribute{"cmpShown"});
    module.Add<ConsentFormClosedEvent>("VelmoraModules.IronsourceMediation.ConsentFormClosedEvent")
        .Attributes(analytics::EventAttribute{"cmpClosed"});
}

PersonalizedAdsConsentAnalyticsReporter::PersonalizedAdsConsentAnalyticsReporter(Ref<analytics::IAnalytics> analytics)
    : analytics(std::move(analytics))
{}

void PersonalizedAdsConsentAnalyticsReporter::ReportConsentFormShown()
{
    analytics->LogEvent(ConsentFormShownEvent{});
}

void PersonalizedAdsConsentAnalyticsReporter::ReportConsentFormClosed()
{
    analytics->LogEvent(ConsentFormClosedEvent{});
}

PersonalizedAdsFormController::PersonalizedAdsFormController(
    Ref<analytics::IUserMessagingPlatform> userMessagingPlatform, Ref<ILoadingView> loadingView,
    Ref<analytics::ITrackingStatus> trackingStatus, Ref<IPersonalizedAdsConsentAnalyticsReporter> analyticsReporter)
    : userMessagingPlatform(std::move(userMessagingPlatform)),
      loadingView(std::move(loadingView)),
      trackingStatus(std::move(trackingStatus)),
      analyticsReporter(std::move(analyticsReporter))
{}

Routine PersonalizedAdsFormController::ShowForm()
{
    loadingView->ShowLoadingView();
    // Also when the run is terminated, so that the spinner never stays over the game.
    co_yield Fiber::OnExit{[loadingView = loadingView] { loadingView->CloseLoadingView(); }};

    // Reported before the platform is asked, so the event is logged even when the form then fails.
    analyticsReporter->ReportConsentFormShown();
    const auto result = New<EnumeratorResult<analytics::UserConsentResult>>();
    co_yield userMessagingPlatform->ShowConsentForm(result);
    // A failure is only logged: the closed event still follows and the caller is not told. If the
    // routine is terminated while the form is open, the loading view closes but no closed event is
    // sent.
    if (!result->value.Succeeded())
    {
        // A failed result may carry no error; a default one is logged then.
        const analytics::UserConsentError error = result->value.error.value_or(analytics::UserConsentError{});
        runtime::Log::Error(IronSourceLogCategory,
                            [&] { return fmt::format("ErrorConsent: {}: {}", error.message, error.code); });
    }
    analyticsReporter->ReportConsentFormClosed();
}

bool PersonalizedAdsFormController::HasShownFormBefore() const
{
    return userMessagingPlatform->HasUserConsentBefore();
}

// Authorized and NotSupported go on to the platform's answer, and any other status gives false
// without asking it. HasShownFormBefore is not consulted here.
bool PersonalizedAdsFormController::ShouldShowForm() const
{
    using analytics::TrackingAuthorizationStatus;
    const TrackingAuthorizationStatus status = trackingStatus->GetTrackingAuthorizationStatus();
    if (status != TrackingAuthorizationStatus::Authorized && status != TrackingAuthorizationStatus::NotSupported)
        return false;
    return userMessagingPlatform->IsUserConsentRequired();
}

} // namespace fizzmere::ads::mediation

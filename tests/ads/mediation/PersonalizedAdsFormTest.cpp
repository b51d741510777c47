/*
 * Tests when the personalized-ads consent form is due and that its spinner closes however the form
 * ends. The form runs as a routine, either to its end or on a fiber that the test can terminate or
 * restart midway. The results show in the spinner's counters, the recorded analytics and the log.
 */
#include "ads/mediation/PersonalizedAdsForm.h"

#include "foundation/fibers/Fiber.h"
#include "tests/ads/mediation/MediationTestSupport.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLog.h"

namespace fizzmere::ads::mediation {
namespace {

using analytics::TrackingAuthorizationStatus;

class PersonalizedAdsFormTest : public EngineTest, protected PersonalizedAdsFormParts
{};

TEST_F(PersonalizedAdsFormTest, TheFormIsDueOnlyWhereTrackingIsAuthorisedOrUnknownToThePhone)
{
    // The need is set before Initialize and a step follows, so that the table below varies only
    // the tracking status.
    consentService->needsForm = true;
    consent->Initialize();
    Step();
    for (const auto& [status, due] : std::vector<std::pair<TrackingAuthorizationStatus, bool>>{
             {TrackingAuthorizationStatus::NotSupported, true},
             {TrackingAuthorizationStatus::Authorized, true},
             {TrackingAuthorizationStatus::NotDetermined, false},
             {TrackingAuthorizationStatus::Restricted, false},
             {TrackingAuthorizationStatus::Denied, false},
         })
    {
        tracking->status = status;
        EXPECT_EQ(form->ShouldShowForm(), due) << static_cast<int>(status);
    }
    // Asking whether the form is due must not count as having shown it.
    EXPECT_FALSE(form->HasShownFormBefore());
}

TEST_F(PersonalizedAdsFormTest, AFailedFormIsLoggedAndStillClosesItsEventAndSpinner)
{
    // Created before the run, so that it is there when the error is logged.
    const auto log = New<RecordingLog>();
    RunToEnd(form->ShowForm());
    EXPECT_THAT(analytics->Names(), testing::ElementsAre("cmpShown", "cmpClosed"));
    EXPECT_EQ(spinner->shown, 1);
    EXPECT_EQ(spinner->closed, 1);
    EXPECT_THAT(log->text, testing::HasSubstr("ErrorConsent: No form is available: 3\n"));
}

TEST_F(PersonalizedAdsFormTest, TheSpinnerClosesAlsoWhenTheRunIsTerminated)
{
    consentService->needsForm = true;
    const auto fiber = New<Fiber>();
    // Start runs the routine up to its first wait, which is why the spinner is already showing
    // without a step.
    fiber->Start(form->ShowForm());
    EXPECT_EQ(spinner->shown, 1);
    // The routine never resumes after this, so the spinner has to close as part of its clean-up
    // and not in a later step of the form.
    fiber->Terminate();
    EXPECT_EQ(spinner->closed, 1);

    // A settings view that starts the form again on its fiber leaves one spinner too.
    fiber->Start(form->ShowForm());
    // Starting on a busy fiber ends the run before it, which must close its own spinner. The
    // counts include the terminated run above: 1 + 2 = 3 for both.
    fiber->Start(form->ShowForm());
    Step(5);
    EXPECT_EQ(spinner->shown, 3);
    EXPECT_EQ(spinner->closed, 3);
    EXPECT_TRUE(form->HasShownFormBefore());
}

} // namespace
} // namespace fizzmere::ads::mediation

#include "analytics/attribution/MobileMeasurementPartners.h"
#include "analytics/consent/AppTracking.h"
#include "analytics/consent/UserMessagingPlatform.h"
#include "runtime/system_info/SystemInfo.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FixedConfigGetter.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::analytics {
namespace {

using Consent = EngineTest;

TEST_F(Consent, TheFormsAnswerBecomesPurposes)
{
    const auto service = New<platform::ConsentServiceStandIn>();
    const auto messaging = New<UserMessagingPlatform>(service);
    // Has to be set before Initialize, which finds out whether a form is needed. Until it is
    // answered, consent counts as required, the platform as not initialized and no purpose as
    // granted.
    service->needsForm = true;
    messaging->Initialize();
    EXPECT_TRUE(messaging->IsUserConsentRequired() && !messaging->IsInitialized());
    EXPECT_FALSE(messaging->GetUserConsent().purposesConsent.IsGranted(1));

    // Gives the service the player's answer, runs the form to its end and returns the result it
    // filled in.
    const auto answer = [&](std::string json) {
        const auto result = New<EnumeratorResult<UserConsentResult>>();
        service->playersAnswer = std::move(json);
        RunToEnd(messaging->ShowConsentForm(result));
        return result->value;
    };
    // The character at position n stands for purpose n: ten ones grant purposes 1 to 10, and
    // purpose 11, past the end of the text, is not granted.
    const PurposesConsent ten =
        answer(R"({"IABTCF_gdprApplies":1,"IABTCF_PurposeConsents":"1111111111"})").userConsent->purposesConsent;
    EXPECT_TRUE(ten.IsGranted(10) && !ten.IsGranted(11));
    // Where the regulation does not apply, all purposes count as consented, whatever the purposes
    // text says.
    EXPECT_TRUE(answer(R"({"IABTCF_gdprApplies":0,"IABTCF_PurposeConsents":"0"})")
                    .userConsent->purposesConsent.AllPurposesConsented());
    EXPECT_TRUE(messaging->HasUserConsentBefore() && !messaging->IsUserConsentRequired());

    int failure = 0;
    messaging->OnUserConsentFailed.Subscribe([&](const UserConsentError& error) { failure = error.code; });
    // An error while showing the form reaches the caller in two ways: as a result that did not
    // succeed and as an event carrying the code 7.
    service->showError = {7, "No window"};
    EXPECT_FALSE(answer("").Succeeded());
    EXPECT_EQ(failure, 7);
}

// Plays both the device and its tracking service, so one object can be handed over for either role
// and counts the requests.
struct PhoneThatAsks : runtime::SystemInfo, platform::IAppTrackingAuthorization
{
    std::string GetDeviceType() const override { return "iOS"; }
    runtime::Version GetOperatingSystemVersion() const override { return version; }
    TrackingAuthorizationStatus GetAppTrackingAuthorizationStatus() const override { return answer; }
    void RequestAppTrackingAuthorization(std::function<void()> completed) override
    {
        ++requests;
        // Completes at once and leaves the status as the test set it, so a request can also end
        // undetermined.
        completed();
    }

    runtime::Version version{14, 4, 0};
    TrackingAuthorizationStatus answer = TrackingAuthorizationStatus::NotDetermined;
    int requests = 0;
};

TEST_F(Consent, TrackingIsAskedFromTheConfiguredVersionUntilAnswered)
{
    const auto phone = New<PhoneThatAsks>();
    const auto log = New<RecordingAnalytics>();
    const auto config = New<FixedConfigGetter<AppTrackingConfig>>(AppTrackingConfig{"14.5.0"});
    const auto consents = New<PlayerConsents>();
    consents->AddConsent(New<AppTrackingPlayerConsent>(phone, log, phone, config));
    // The same authorization with another device's system info. Any request from this consent
    // would show up in the phone's count.
    consents->AddConsent(New<AppTrackingPlayerConsent>(phone, log, New<runtime::SystemInfo>(), config));
    RunToEnd(consents->Show());
    // 14.4.0 is below the configured 14.5.0, so nothing is asked. Raising the minor version to 5
    // reaches the limit exactly, which is enough.
    EXPECT_EQ(phone->requests, 0);

    phone->version.minor = 5;
    RunToEnd(consents->Show());
    phone->answer = TrackingAuthorizationStatus::Denied;
    RunToEnd(consents->Show());
    RunToEnd(consents->Show());
    // Three shows make two requests. The first ends undetermined and is not taken as an answer;
    // the second ends in Denied, which is logged and remembered; the third asks nothing. The
    // status alone does not stop a request, as it was already Denied before the second.
    EXPECT_EQ(phone->requests, 2);
    ASSERT_THAT(log->Names(), testing::ElementsAre("trackingAuthorizationCompleted"));
    EXPECT_EQ(log->events[0].Get("TrackingAuthorizationStatus").ToString(), "Denied");
}

// Offers no tracking links; the test uses it only to raise AttributionReceived.
struct Partner : IMobileMeasurementPartner
{
    using Text = const std::string&;
    std::string Name() const override { return "Partner"; }
    std::optional<std::string> GetClickTrackingUrl(Text, Text, const AdvertisingInfo&) const override { return {}; }
    std::optional<std::string> GetImpressionTrackingUrl(Text, Text, const AdvertisingInfo&) const override
    {
        return {};
    }
};

TEST_F(Consent, APartnersAttributionIsKept)
{
    const auto partners = New<MobileMeasurementPartners>();
    const auto partner = New<Partner>();
    int changes = 0;
    partners->AttributionChanged.Subscribe([&] { ++changes; });
    partners->Register(partner);
    // Registering a partner twice must not subscribe to it twice, or the one attribution below
    // would count as two changes.
    partners->Register(partner);
    partner->AttributionReceived.Raise({.campaign = "winter"});
    EXPECT_EQ(changes, 1);
    // A new object without any partner still knows the campaign, so the attribution is kept in
    // storage and not in the instance.
    EXPECT_EQ(New<MobileMeasurementPartners>()->GetAttribution().campaign, "winter");
}

} // namespace
} // namespace fizzmere::analytics

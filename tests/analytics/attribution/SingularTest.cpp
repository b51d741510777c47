/*
 * Checks the bridge to the Singular attribution service: who handles the ad network, how the SDK
 * is started, which events are passed on and how tracking links are built. The SDK keeps a record
 * of the calls it gets, and the tests read that record instead of reaching the service. Settings
 * are filled in before the code that needs them runs. The link tests look at prefixes and endings,
 * since parts of a link depend on the device.
 */
#include "analytics/attribution/Singular.h"

#include "analytics/attribution/CommandHandler.h"
#include "core/text/Text.h"
#include "engine/settings/Settings.h"
#include "runtime/system_info/SystemInfo.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FixedConfigGetter.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLog.h"

namespace fizzmere::analytics::singular {
namespace {

using Singular = EngineTest;
using platform::SingularSDK;

struct Forced : IForceSKAdNetworkHandling
{
    // True hands over the ad network whichever partner is configured; false leaves the choice to
    // the partner's name.
    explicit Forced(bool force) : force(force) {}
    bool Force() const override { return force; }
    bool force;
};

TEST_F(Singular, OnlyTheExactPartnerNameOrTheSwitchHandsItTheAdNetwork)
{
    const auto config = [](std::string partner) {
        return FixedConfigGetter<MobileMeasurementPartnerConfig>({std::move(partner)});
    };
    // A configuration that names no partner must not hand over the ad network.
    EXPECT_FALSE(SKAdNetworkHandling::ShouldHandle(Forced(false), FixedConfigGetter<MobileMeasurementPartnerConfig>()));
    EXPECT_FALSE(SKAdNetworkHandling::ShouldHandle(Forced(false), config("adjust")));
    // The comparison respects case, so this capitalized name is refused while the lower-case one
    // below is accepted.
    EXPECT_FALSE(SKAdNetworkHandling::ShouldHandle(Forced(false), config("Singular")));
    EXPECT_TRUE(SKAdNetworkHandling::ShouldHandle(Forced(false), config("singular")));
    EXPECT_TRUE(SKAdNetworkHandling::ShouldHandle(Forced(true), config("adjust")));
}

TEST_F(Singular, TheServiceStartsWithTheSettingsAndTheDeviceAndReportsConversionValues)
{
    // Both settings have to be in place before Initialize, which hands them to the SDK.
    Settings::Set("SINGULAR_API_KEY", "velmora_0123456789abcdef0123456789abcdef_01234567");
    Settings::Set("SINGULAR_API_SECRET", "0123456789abcdef0123456789abcdef");
    const auto log = New<RecordingAnalytics>();
    const auto systemInfo = New<runtime::SystemInfo>();
    // The initializer is a temporary and is gone after this statement, so the handler has to stay
    // registered without it for the update fired below to arrive.
    SingularInitializer(New<VelmoraSingularConversionValueUpdatedHandler>(New<AnalyticsReporter>(log)), systemInfo)
        .Initialize(false);

    const SingularSDK::Record& sdk = SingularSDK::Recorded();
    EXPECT_TRUE(sdk.initialized);
    EXPECT_EQ(sdk.apiKey, "velmora_0123456789abcdef0123456789abcdef_01234567");
    EXPECT_EQ(sdk.apiSecret, "0123456789abcdef0123456789abcdef");
    using Property = std::pair<std::string, std::string>;
    // Comparing the whole list also proves that no other property is sent.
    EXPECT_EQ(sdk.globalProperties, (std::vector<Property>{{"analytics_user_id", systemInfo->GetDeviceId()}}));

    SingularSDK::FireConversionValueUpdated(42);
    const LoggedEvent& event = log->Last("sKAdNetworkConversionValueUpdated");
    EXPECT_EQ(event.Get("ConversionValue"), Any(42));
    EXPECT_EQ(event.Get("Provider"), Any(std::string("Singular")));
}

TEST_F(Singular, PurchasesAndNamedEventsReachTheService)
{
    SingularExternalAnalyticsListener listener;
    listener.Track("in_app_purchase", Any(InAppPurchaseDTO{"coins_1", "Coins", "EUR", 1.99, "t-1", "receipt", "sig"}));
    // A value of 0 is still a value and arrives as the attribute "value"; the empty one on the
    // next line gives an event without attributes.
    listener.Track("level_won", Any(0));
    listener.Track("tutorial_done", {});
    // An event without a name is dropped, which is why two events are counted below and not three.
    listener.Track("", Any(3));

    const SingularSDK::Record& sdk = SingularSDK::Recorded();
    // The purchase lands in its own list and adds nothing to the events.
    ASSERT_EQ(sdk.purchases.size(), 1u);
    EXPECT_EQ(sdk.purchases[0].productId, "coins_1");
    EXPECT_EQ(sdk.purchases[0].localPrice, 1.99);
    EXPECT_EQ(sdk.purchases[0].receiptSignature, "sig");
    ASSERT_EQ(sdk.events.size(), 2u);
    EXPECT_EQ(sdk.events[0].name, "level_won");
    ASSERT_EQ(sdk.events[0].attributes.size(), 1u);
    EXPECT_EQ(sdk.events[0].attributes[0].first, "value");
    EXPECT_EQ(sdk.events[0].attributes[0].second, Any(0));
    EXPECT_EQ(sdk.events[1].name, "tutorial_done");
    EXPECT_TRUE(sdk.events[1].attributes.empty());

    CommandHandler::Listener = New<SingularExternalAnalyticsListener>();
    // The commands go through the static listener set above into the same record, so their events
    // follow at positions 2 and 3.
    CommandHandler::TrackEventWithIntValue();
    CommandHandler::TrackEventWithStringValue();
    ASSERT_EQ(sdk.events.size(), 4u);
    EXPECT_EQ(sdk.events[2].name, "test_event_with_int_value");
    EXPECT_EQ(sdk.events[2].attributes[0].second, Any(777));
    EXPECT_EQ(sdk.events[3].attributes[0].second, Any(std::string("string-value")));
}

TEST_F(Singular, ALinkNeedsATrackerTokenOfAnAppAndALink)
{
    Settings::Set("SINGULAR_CLICK_LINK_HOST", "https://click.example");
    Settings::Set("SINGULAR_IMPRESSION_LINK_HOST", "https://impression.example");
    const auto systemInfo = New<runtime::SystemInfo>();
    const auto partner = New<SingularMobileMeasurementPartner>(systemInfo, SingularMeasurementUrlBuilder());
    // The spaces test the encoding, "c 1" becoming c%201 in the link, and the last campaign field
    // is empty on purpose.
    const AdvertisingInfo info{"map side", CampaignInfo{"c 1", "req-9", ""}};

    const std::optional<std::string> click = partner->GetClickTrackingUrl("fizzmere", "app7/link3", info);
    ASSERT_TRUE(click);
    EXPECT_TRUE(
        click->starts_with("https://click.example/app7/link3?_smtype=3&pcn=fizzmere&pcid=c%201&pscn=map%20side&p="))
        << *click;
    // An empty value leaves out its parameter altogether instead of adding a name with nothing
    // behind it.
    EXPECT_FALSE(ContainsText(*click, "pcrn="));
    EXPECT_TRUE(ContainsText(*click, "&cl=req-9&pssid=" + systemInfo->GetPackageName())) << *click;
    EXPECT_TRUE(click->ends_with("&andi=" + systemInfo->GetDeviceId())) << *click;
    // With default advertising details the campaign parameters disappear and p follows pcn
    // directly. The host is that of impressions, with the same path.
    EXPECT_TRUE(partner->GetImpressionTrackingUrl("fizzmere", "app7/link3", {})
                    ->starts_with("https://impression.example/app7/link3?_smtype=3&pcn=fizzmere&p="));
    EXPECT_EQ(partner->Name(), "singular");

    // The token needs both halves, app and link; "app7" without a slash gives no link.
    EXPECT_FALSE(partner->GetClickTrackingUrl("fizzmere", "app7", info));
    // Recording starts after the previous refusal, so the exact text below belongs to the empty
    // token alone.
    const auto debug = New<RecordingLog>();
    EXPECT_FALSE(partner->GetClickTrackingUrl("fizzmere", "", info));
    EXPECT_EQ(debug->text, "Singular track token was not configured for fizzmere. You need to go to Velmora Dashboard "
                           "and configure it.\n");
}

} // namespace
} // namespace fizzmere::analytics::singular

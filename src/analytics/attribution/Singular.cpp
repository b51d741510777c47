/*
 * Connects the game to the Singular SDK in both directions. Outgoing, the listener passes
 * analytics events and purchases to the SDK, and the partner class builds click and impression
 * links from a tracker token, the device and the ad. Incoming, the SDK's conversion value updates
 * reach a handler, whose reporter logs them as analytics events. The system builder at the end
 * creates these objects, starts the SDK, and then registers the listener and the partner.
 */
#include "analytics/attribution/Singular.h"

#include "analytics/attribution/CommandHandler.h"
#include "analytics/client/IAnalytics.h"
#include "core/text/Text.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/Settings.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/logging/Log.h"
#include "runtime/system_info/SystemInfo.h"

namespace fizzmere::analytics::singular {

namespace {

constexpr runtime::Category LogCategory{"SingularMobileMeasurementPartner"};

// Adds "&name=value" with the value percent-encoded, and adds nothing when the value is absent or
// empty, so callers can pass optional data unchecked. The text starts with "&", so the link must
// already contain its "?", as both templates do.
void AppendParameter(std::string& url, std::string_view name, const std::optional<std::string>& value)
{
    if (!name.empty() && value && !value->empty())
        url += "&" + std::string(name) + "=" + PercentEncode(*value);
}

} // namespace

bool SKAdNetworkHandling::ShouldHandle(const IForceSKAdNetworkHandling& force,
                                       const runtime::IConfigGetter<MobileMeasurementPartnerConfig>& config)
{
    // Forcing wins before the configuration is even read.
    if (force.Force())
        return true;
    const runtime::ConfigSection<MobileMeasurementPartnerConfig> section = config.Get();
    // A missing section means no, and the comparison is exact, so "Singular" with a capital would
    // not match.
    return section && section->partnerHandlingSKAdNetwork == "singular";
}

void AnalyticsReporter::ReportSKAdNetworkConversionValueUpdated(int conversionValue, const std::string& provider)
{
    analytics->LogEvent(
        SKAdNetworkConversionValueUpdatedEvent{.conversionValue = conversionValue, .provider = provider});
}

void VelmoraSingularConversionValueUpdatedHandler::OnConversionValueUpdated(int value)
{
    reporter->ReportSKAdNetworkConversionValueUpdated(value, "Singular");
}

void SingularInitializer::Initialize(bool /*skAdNetworkHandling*/) const
{
    // The handler, key, secret and global property are all set before InitializeSingularSDK runs
    // at the end; a new setting belongs before that call too.
    platform::SingularSDK::SetConversionValueUpdatedHandler(handler);
    const Weak<SceneObject> object = SceneObject::Create("SingularSDKObject");
    // Lets the object that carries the SDK component survive scene changes.
    object->KeepAcrossScenes();
    const Weak<platform::SingularSDK> sdk = object->AddComponent<platform::SingularSDK>();
    sdk->InitializeOnAwake = false;
    sdk->SingularAPIKey = Settings::Get("SINGULAR_API_KEY");
    sdk->SingularAPISecret = Settings::Get("SINGULAR_API_SECRET");
    platform::SingularSDK::SetGlobalProperty("analytics_user_id", systemInfo->GetDeviceId(), true);
    platform::SingularSDK::InitializeSingularSDK();
}

void SingularExternalAnalyticsListener::Track(const std::string& eventName, const Any& value)
{
    // Purchases take a separate path: for this name the value must hold an InAppPurchaseDTO, which
    // is unpacked into the SDK's purchase call. The return keeps the purchase from also being sent
    // as a plain event.
    if (eventName == "in_app_purchase")
    {
        const InAppPurchaseDTO& purchase = value.Get<InAppPurchaseDTO>();
        platform::SingularSDK::InAppPurchase({purchase.identifier, purchase.title, purchase.currencyCode,
                                              purchase.localPrice, purchase.transactionId, purchase.transactionReceipt,
                                              purchase.transactionSignature});
        return;
    }
    if (eventName.empty())
        return;
    // A value, when there is one, travels as a single attribute under the key "value".
    if (value.IsNone())
        platform::SingularSDK::Event(eventName);
    else
        platform::SingularSDK::Event(eventName, {{"value", value}});
}

std::string SingularMeasurementUrlBuilder::ClickTemplate()
{
    return Settings::Get("SINGULAR_CLICK_LINK_HOST") + "/{APP_ID}/{LINK_ID}?_smtype=3";
}

std::string SingularMeasurementUrlBuilder::ImpressionTemplate()
{
    return Settings::Get("SINGULAR_IMPRESSION_LINK_HOST") + "/{APP_ID}/{LINK_ID}?_smtype=3";
}

// Takes the template by value and edits that copy. Each placeholder is replaced at its first
// occurrence and skipped if not found: "/{APP_ID}/{LINK_ID}?_smtype=3" with "abc" and "xyz"
// becomes "/abc/xyz?_smtype=3". The ids go in as they are, without percent-encoding.
std::string SingularMeasurementUrlBuilder::Build(std::string linkTemplate, const std::string& appId,
                                                 const std::string& linkId)
{
    for (const auto& [placeholder, value] : {std::pair{"{APP_ID}", &appId}, std::pair{"{LINK_ID}", &linkId}})
        if (const std::size_t at = linkTemplate.find(placeholder); at != std::string::npos)
            linkTemplate.replace(at, std::string_view(placeholder).size(), *value);
    return linkTemplate;
}

std::optional<std::string> SingularMobileMeasurementPartner::GetClickTrackingUrl(const std::string& gameId,
                                                                                 const std::string& trackerToken,
                                                                                 const AdvertisingInfo& info) const
{
    return GetTrackingUrl(urlBuilder.ClickTemplate(), gameId, trackerToken, info);
}

std::optional<std::string> SingularMobileMeasurementPartner::GetImpressionTrackingUrl(const std::string& gameId,
                                                                                      const std::string& trackerToken,
                                                                                      const AdvertisingInfo& info) const
{
    return GetTrackingUrl(urlBuilder.ImpressionTemplate(), gameId, trackerToken, info);
}

// Shared by click and impression links, which differ only in the template passed in. A missing or
// malformed token gives nullopt, while missing ad details only shorten the link.
std::optional<std::string> SingularMobileMeasurementPartner::GetTrackingUrl(const std::string& linkTemplate,
                                                                            const std::string& gameId,
                                                                            const std::string& trackerToken,
                                                                            const AdvertisingInfo& info) const
{
    if (trackerToken.empty())
    {
        runtime::Log::Debug(LogCategory, [&] {
            return "Singular track token was not configured for " + gameId +
                   ". You need to go to Velmora Dashboard and configure it.";
        });
        return std::nullopt;
    }
    // The token is an app id, a slash and a link id, and further parts are ignored: "abc/xyz/more"
    // gives appId "abc", rest "xyz/more" and linkId "xyz". Without a second slash, find returns
    // npos and substr takes all of rest. For "abc/" the linkId is empty, so no link is built.
    const std::size_t slash = trackerToken.find('/');
    if (slash == std::string::npos)
        return std::nullopt;
    const std::string appId = trackerToken.substr(0, slash);
    const std::string rest = trackerToken.substr(slash + 1);
    const std::string linkId = rest.substr(0, rest.find('/'));
    if (linkId.empty())
        return std::nullopt;

    const std::optional<CampaignInfo>& campaign = info.campaignInfo;
    std::string url = urlBuilder.Build(linkTemplate, appId, linkId);
    AppendParameter(url, "pcn", gameId);
    // Without campaign info this becomes nullopt, which AppendParameter leaves out.
    AppendParameter(url, "pcid", campaign ? std::optional(campaign->id) : std::nullopt);
    AppendParameter(url, "pscn", info.groupContext);
    AppendParameter(url, "pcrn", campaign ? std::optional(campaign->creativeName) : std::nullopt);
    AppendParameter(url, "p", systemInfo->GetDeviceType());
    AppendParameter(url, "ve", systemInfo->GetOperatingSystemVersion().ToString());
    AppendParameter(url, "aifa", systemInfo->GetAdvertisingId());
    AppendParameter(url, "cl", campaign ? std::optional(campaign->requestId) : std::nullopt);
    AppendParameter(url, "pssid", systemInfo->GetPackageName());
    AppendParameter(url, "andi", systemInfo->GetDeviceId());
    return url;
}

foundation::SystemBuilder SingularSystemBuilder()
{
    return [](Ref<IExternalAnalytics> externalAnalytics, Ref<IAnalytics> analytics,
              Ref<runtime::ISystemInfo> systemInfo, Ref<runtime::IConfigurationGetterFactory> configurations,
              Ref<IMobileMeasurementPartnerRegistry> partners, Ref<IForceSKAdNetworkHandling> force) {
        // The SDK and the console commands share this one handler, so a test update is logged the
        // same way as a real one.
        const auto handler = New<VelmoraSingularConversionValueUpdatedHandler>(New<AnalyticsReporter>(analytics));
        const SingularInitializer initializer(handler, systemInfo);
        initializer.Initialize(SKAdNetworkHandling::ShouldHandle(
            *force, *configurations->GetConfiguration<MobileMeasurementPartnerConfig>()));

        const auto listener = New<SingularExternalAnalyticsListener>();
        externalAnalytics->RegisterListener(listener);
        // Registering also subscribes the registry to this partner's attribution reports.
        partners->Register(New<SingularMobileMeasurementPartner>(systemInfo, SingularMeasurementUrlBuilder()));

        // The console commands can reach the listener and the handler only from here on. The
        // static references also keep both objects after this function returns.
        CommandHandler::Listener = listener;
        CommandHandler::ConversionValueHandler = handler;
    };
}

} // namespace fizzmere::analytics::singular

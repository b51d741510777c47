#pragma once

#include "analytics/attribution/MobileMeasurementPartners.h"
#include "analytics/external/ExternalAnalytics.h"
#include "platform/attribution/SingularSDK.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere {
template <class T>
class TypeBuilder;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {
class ISystemInfo;
}

namespace fizzmere::analytics {
class IAnalytics;
}

// Connects the game to its attribution service: credentials and device at the start, purchases and named events,
// measurement links, and conversion-value updates.
namespace fizzmere::analytics::singular {

/// Whether this service must report ad-network conversions whatever the configuration says.
class IForceSKAdNetworkHandling : public virtual Object
{
public:
    virtual bool Force() const = 0;
};

class SKAdNetworkHandling
{
public:
    /// True when forced, or when the configuration names "singular", exactly so.
    static bool ShouldHandle(const IForceSKAdNetworkHandling& force,
                             const runtime::IConfigGetter<MobileMeasurementPartnerConfig>& config);
};

class IAnalyticsReporter : public virtual Object
{
public:
    virtual void ReportSKAdNetworkConversionValueUpdated(int conversionValue, const std::string& provider) = 0;
};

class AnalyticsReporter : public IAnalyticsReporter
{
public:
    explicit AnalyticsReporter(Ref<IAnalytics> analytics) : analytics(std::move(analytics)) {}

    void ReportSKAdNetworkConversionValueUpdated(int conversionValue, const std::string& provider) override;

private:
    Ref<IAnalytics> analytics;
};

class VelmoraSingularConversionValueUpdatedHandler : public platform::ISingularConversionValueUpdatedHandler
{
public:
    explicit VelmoraSingularConversionValueUpdatedHandler(Ref<IAnalyticsReporter> reporter)
        : reporter(std::move(reporter))
    {}

    void OnConversionValueUpdated(int value) override;

private:
    Ref<IAnalyticsReporter> reporter;
};

/// The key and the secret are the settings SINGULAR_API_KEY and SINGULAR_API_SECRET.
class SingularInitializer
{
public:
    /// How long the service waits for the tracking answer, where the system asks for one.
    static constexpr int WaitForTrackingAuthorizationWithTimeoutInterval = 300;

    SingularInitializer(Ref<VelmoraSingularConversionValueUpdatedHandler> handler, Ref<runtime::ISystemInfo> systemInfo)
        : handler(std::move(handler)), systemInfo(std::move(systemInfo))
    {}

    /// The flag has no effect on this platform.
    void Initialize(bool skAdNetworkHandling) const;

private:
    Ref<VelmoraSingularConversionValueUpdatedHandler> handler;
    Ref<runtime::ISystemInfo> systemInfo;
};

/// Hands purchases and named events of the external-analytics relay to the service.
class SingularExternalAnalyticsListener : public IExternalAnalyticsListener
{
public:
    void Track(const std::string& eventName, const Any& value) override;
};

/// The hosts are the settings SINGULAR_CLICK_LINK_HOST and SINGULAR_IMPRESSION_LINK_HOST.
class SingularMeasurementUrlBuilder
{
public:
    static std::string ClickTemplate();
    static std::string ImpressionTemplate();

    /// Fills "{APP_ID}" and "{LINK_ID}" of the template.
    static std::string Build(std::string linkTemplate, const std::string& appId, const std::string& linkId);
};

class SingularMobileMeasurementPartner : public IMobileMeasurementPartner
{
public:
    SingularMobileMeasurementPartner(Ref<runtime::ISystemInfo> systemInfo, SingularMeasurementUrlBuilder urlBuilder)
        : systemInfo(std::move(systemInfo)), urlBuilder(urlBuilder)
    {}

    std::string Name() const override { return "singular"; }

    /// Nothing for an empty tracker token, or one without "/" and a link id.
    std::optional<std::string> GetClickTrackingUrl(const std::string& gameId, const std::string& trackerToken,
                                                   const AdvertisingInfo& info) const override;
    std::optional<std::string> GetImpressionTrackingUrl(const std::string& gameId, const std::string& trackerToken,
                                                        const AdvertisingInfo& info) const override;

private:
    std::optional<std::string> GetTrackingUrl(const std::string& linkTemplate, const std::string& gameId,
                                              const std::string& trackerToken, const AdvertisingInfo& info) const;

    Ref<runtime::ISystemInfo> systemInfo;
    SingularMeasurementUrlBuilder urlBuilder;
};

/// Initialises the service during the boot; publishes nothing.
foundation::SystemBuilder SingularSystemBuilder();

} // namespace fizzmere::analytics::singular

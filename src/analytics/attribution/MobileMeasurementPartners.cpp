/*
 * Keeps the list of measurement partners and the latest install attribution, which is loaded at
 * construction and saved at each change. Registering a partner subscribes to its reports, so a
 * report flows from the partner into SetAttribution, then to the saved record and on to listeners.
 */
#include "analytics/attribution/MobileMeasurementPartners.h"

#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/configuration/ConfigGetter.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::analytics {

namespace {

// Loading and saving both go through here, so they cannot end up using different record names.
auto AttributionRecord()
{
    return runtime::SignedRecord<PersistableAttribution>("MobileMeasurementPartner", "Attribution");
}

} // namespace

void RegisterMeasurementPartnerTypes(TypeModule& module)
{
    module.Add<PersistableAttribution>("VelmoraModules.MobileMeasurementPartner.PersistableAttribution")
        .Json("network", &PersistableAttribution::network)
        .Json("adgroup", &PersistableAttribution::adgroup)
        .Json("campaign", &PersistableAttribution::campaign)
        .Json("creative", &PersistableAttribution::creative)
        .Json("clickLabel", &PersistableAttribution::clickLabel);
    module.Add<MobileMeasurementPartnerConfig>("VelmoraModules.MobileMeasurementPartner.MobileMeasurementPartnerConfig")
        .Attributes(runtime::ConfigProviderAttribute{"mobileMeasurementPartnerConfig"})
        .Json("PartnerHandlingSKAdNetwork", &MobileMeasurementPartnerConfig::partnerHandlingSKAdNetwork);
    module
        .Add<SKAdNetworkConversionValueUpdatedEvent>(
            "VelmoraModules.MobileMeasurementPartner.SKAdNetworkConversionValueUpdatedEvent")
        .Base<BasicEvent>()
        .Attributes(EventAttribute{"sKAdNetworkConversionValueUpdated"})
        .Field("ConversionValue", &SKAdNetworkConversionValueUpdatedEvent::conversionValue)
        .Field("Provider", &SKAdNetworkConversionValueUpdatedEvent::provider);
}

MobileMeasurementPartners::MobileMeasurementPartners() : attribution(AttributionRecord()->Load()) {}

void MobileMeasurementPartners::Register(Ref<IMobileMeasurementPartner> partner)
{
    // Without this check, a partner registered twice would be subscribed twice, and each of its
    // reports would be saved and announced twice.
    if (std::ranges::find(partners, partner) != partners.end())
        return;
    // Has to come before the push_back, which moves the partner out of this variable.
    partner->AttributionReceived.Subscribe(this, &MobileMeasurementPartners::SetAttribution);
    partners.push_back(std::move(partner));
}

void MobileMeasurementPartners::SetAttribution(const PersistableAttribution& received)
{
    // Memory is updated and saved before the event is raised, so a listener that calls
    // GetAttribution gets the new values.
    attribution = received;
    AttributionRecord()->Save(attribution);
    AttributionChanged.Raise();
}

foundation::SystemBuilder MobileMeasurementPartnerSystemBuilder()
{
    return [] {
        const auto partners = New<MobileMeasurementPartners>();
        // One object is published under both interfaces, so what registered partners report
        // appears in the cache that others read.
        return foundation::Publish<IMobileMeasurementPartnerRegistry, IPersistableAttributionCache>(partners, partners);
    };
}

} // namespace fizzmere::analytics

/*
 * Defines the contract between measurement partners and the game: partners announce attributions
 * and build tracking links, a registry collects them, and a cache holds the latest attribution.
 * MobileMeasurementPartners is both registry and cache, which lets a partner's report go straight
 * into the cache. The plain structs carry the attribution, the ad details for links, and the
 * conversion value event.
 */
#pragma once

#include "analytics/client/BasicEvent.h"
#include "core/object/Event.h"

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::analytics {

/// Where the install came from.
struct PersistableAttribution
{
    // Each part is optional on its own, so an absent value stays distinct from an empty one.
    std::optional<std::string> network;
    std::optional<std::string> adgroup;
    std::optional<std::string> campaign;
    std::optional<std::string> creative;
    std::optional<std::string> clickLabel;
};

// Describes the advertised campaign for a tracking link; the Singular partner sends id as "pcid",
// creativeName as "pcrn" and requestId as "cl".
struct CampaignInfo
{
    std::string id;
    std::string requestId;
    std::string creativeName;
};

struct AdvertisingInfo
{
    std::string groupContext;
    // May be absent; the Singular partner then builds its link without the three campaign
    // parameters.
    std::optional<CampaignInfo> campaignInfo;
};

struct MobileMeasurementPartnerConfig
{
    // With this default, SKAdNetworkHandling::ShouldHandle answers no unless it is forced or the
    // configuration says "singular".
    std::string partnerHandlingSKAdNetwork = "adjust";
};

struct SKAdNetworkConversionValueUpdatedEvent : BasicEvent
{
    RequiredParam<int> conversionValue;
    RequiredParam<std::string> provider;
};

/// An outside service that tells where installs come from.
class IMobileMeasurementPartner : public virtual Object
{
public:
    // Register subscribes the cache to this, so raising it replaces, saves and announces the
    // attribution.
    Event<const PersistableAttribution&> AttributionReceived;

    virtual std::string Name() const = 0;

    /// Nothing when no link can be built.
    virtual std::optional<std::string> GetClickTrackingUrl(const std::string& gameId, const std::string& trackerToken,
                                                           const AdvertisingInfo& info) const = 0;
    virtual std::optional<std::string> GetImpressionTrackingUrl(const std::string& gameId,
                                                                const std::string& trackerToken,
                                                                const AdvertisingInfo& info) const = 0;
};

class IMobileMeasurementPartnerRegistry : public virtual Object
{
public:
    /// What a partner receives goes into the attribution cache. Registering twice changes nothing.
    virtual void Register(Ref<IMobileMeasurementPartner> partner) = 0;
    virtual const std::vector<Ref<IMobileMeasurementPartner>>& GetMeasurementPartners() const = 0;
};

class IPersistableAttributionCache : public virtual Object
{
public:
    // Carries no data; listeners read the new value through GetAttribution.
    Event<> AttributionChanged;

    virtual const PersistableAttribution& GetAttribution() const = 0;
    virtual void SetAttribution(const PersistableAttribution& attribution) = 0;
};

class MobileMeasurementPartners : public IMobileMeasurementPartnerRegistry, public IPersistableAttributionCache
{
public:
    MobileMeasurementPartners();

    void Register(Ref<IMobileMeasurementPartner> partner) override;
    // Refers to the live list, so a later Register can invalidate iterators taken from it.
    const std::vector<Ref<IMobileMeasurementPartner>>& GetMeasurementPartners() const override { return partners; }
    const PersistableAttribution& GetAttribution() const override { return attribution; }
    void SetAttribution(const PersistableAttribution& received) override;

private:
    std::vector<Ref<IMobileMeasurementPartner>> partners;
    PersistableAttribution attribution;
};

foundation::SystemBuilder MobileMeasurementPartnerSystemBuilder();
void RegisterMeasurementPartnerTypes(TypeModule& module);

} // namespace fizzmere::analytics

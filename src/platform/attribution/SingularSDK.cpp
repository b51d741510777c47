/*
 * Gathers what the game hands the attribution client in one static record shared by all instances,
 * so the calls need no component in hand. A component matters only as the source of settings:
 * InitializeSingularSDK copies the key and secret of the latest one as they are at that moment.
 */
#include "platform/attribution/SingularSDK.h"

#include "core/Error.h"
#include "platform/activity/ActivityPluginStandIn.h"

#include <algorithm>

namespace fizzmere::platform {

SingularSDK::Record SingularSDK::record;

void SingularSDK::OnCreated()
{
    // Held weakly, so the static pointer does not keep a removed component alive; a newer
    // component takes the place of an older one.
    latest = Weak(this);
}

void SingularSDK::SetConversionValueUpdatedHandler(Ref<ISingularConversionValueUpdatedHandler> handler)
{
    conversionValueHandler = std::move(handler);
}

bool SingularSDK::SetGlobalProperty(const std::string& name, const std::string& value, bool overrideExisting)
{
    auto& properties = record.globalProperties;
    // A vector searched by name keeps the properties in the order they were first set: overriding
    // "a" in {a, b} leaves it in front.
    const auto found = std::ranges::find(properties, name, &std::pair<std::string, std::string>::first);
    if (found == properties.end())
        properties.emplace_back(name, value);
    else if (overrideExisting)
        found->second = value;
    else
        return false;
    return true;
}

void SingularSDK::InitializeSingularSDK()
{
    if (!latest)
        throw Error("The attribution service has no settings: no SingularSDK exists");
    record.initialized = true;
    record.apiKey = latest->SingularAPIKey;
    record.apiSecret = latest->SingularAPISecret;
}

void SingularSDK::Event(const std::string& name)
{
    record.events.push_back({name, {}});
}

void SingularSDK::Event(const std::string& name, std::vector<std::pair<std::string, Any>> attributes)
{
    record.events.push_back({name, std::move(attributes)});
}

void SingularSDK::InAppPurchase(Purchase purchase)
{
    record.purchases.push_back(std::move(purchase));
}

std::string SingularSDK::GetAdvertisingId()
{
    const ActivityPluginStandIn& activity = ActivityPluginStandIn::Instance();
    return activity.GetIsAdvertisingInfoAvailable() ? activity.GetAdvertisingId() : "";
}

void SingularSDK::FireConversionValueUpdated(int value)
{
    if (conversionValueHandler)
        conversionValueHandler->OnConversionValueUpdated(value);
}

} // namespace fizzmere::platform

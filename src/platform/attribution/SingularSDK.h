#pragma once

#include "core/Any.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The attribution service's client.

namespace fizzmere::platform {

/// Told when the attribution service has a new ad-network conversion value.
class ISingularConversionValueUpdatedHandler : public virtual Object
{
public:
    virtual void OnConversionValueUpdated(int value) = 0;
};

/// The attribution service's client, as a component of the scene object that carries its settings. The stand-in
/// sends nothing: it records what the game hands it, for tests and the driver, and never writes the key or the secret
/// to the log.
class SingularSDK : public Component
{
public:
    struct Purchase
    {
        std::string productId;
        std::string title;
        std::string currencyCode;
        double localPrice = 0;
        std::string transactionId;
        std::string receipt;
        std::string receiptSignature;
    };

    struct TrackedEvent
    {
        std::string name;
        /// Key and value, in order.
        std::vector<std::pair<std::string, Any>> attributes;
    };

    /// What the game has handed the service so far in this run.
    struct Record
    {
        bool initialized = false;
        std::string apiKey;
        std::string apiSecret;
        std::vector<std::pair<std::string, std::string>> globalProperties;
        std::vector<TrackedEvent> events;
        std::vector<Purchase> purchases;
    };

    bool InitializeOnAwake = true;
    std::string SingularAPIKey;
    std::string SingularAPISecret;

    /// The service keeps the handler.
    static void SetConversionValueUpdatedHandler(Ref<ISingularConversionValueUpdatedHandler> handler);

    /// False when the name is taken and may not be overridden.
    static bool SetGlobalProperty(const std::string& name, const std::string& value, bool overrideExisting);

    /// With the settings of the last SingularSDK created; an error when there is none.
    static void InitializeSingularSDK();

    static void Event(const std::string& name);
    static void Event(const std::string& name, std::vector<std::pair<std::string, Any>> attributes);
    static void InAppPurchase(Purchase purchase);
    static std::string GetAdvertisingId();

    static const Record& Recorded() { return record; }

    /// As the service does when it has a new value.
    static void FireConversionValueUpdated(int value);

protected:
    void OnCreated() override;

private:
    static Record record;
    static inline Weak<SingularSDK> latest;
    static inline Ref<ISingularConversionValueUpdatedHandler> conversionValueHandler;
};

} // namespace fizzmere::platform

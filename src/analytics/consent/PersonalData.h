#pragma once

#include "core/object/Event.h"

#include <optional>
#include <string>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
class SystemBuilder;
} // namespace fizzmere::foundation

namespace fizzmere::runtime {
class ILocalStorageString;
class ISystemInfo;
} // namespace fizzmere::runtime

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::analytics {

class IAnalytics;
class ITrackingStatus;

/// The values that identify the player. Each is read from its source when asked; none when the source has none.
class IPersonalProperties : public virtual Object
{
public:
    Event<> AnyValueUpdated;

    virtual std::optional<std::string> ProfileName() const = 0;
    virtual std::optional<std::string> ProfileCountry() const = 0;
    virtual std::optional<std::string> ExternalId() const = 0;
    virtual std::optional<std::string> Email() const = 0;
    virtual std::optional<std::string> FirstName() const = 0;
    virtual std::optional<std::string> LastName() const = 0;
    virtual std::optional<std::string> DisplayName() const = 0;
    virtual std::optional<std::string> AccountType() const = 0;
    virtual std::optional<std::string> AdvertisingId() const = 0;
    virtual std::optional<std::string> AdvertisingIdType() const = 0;
    virtual std::optional<std::string> DeviceId() const = 0;
    virtual std::optional<std::string> IdentifierForVendor() const = 0;
    virtual std::optional<std::string> AppSetId() const = 0;
    virtual std::optional<std::string> AndroidId() const = 0;
};

/// Over the account, the device and the tracking status; a login, a logout, a profile sync or a new tracking answer
/// raises AnyValueUpdated.
class PersonalProperties : public IPersonalProperties
{
public:
    PersonalProperties(Ref<accounts::IAccount> account, Ref<runtime::ISystemInfo> systemInfo,
                       Ref<ITrackingStatus> trackingStatus);

    std::optional<std::string> ExternalId() const override;
    std::optional<std::string> Email() const override;
    std::optional<std::string> ProfileName() const override;
    std::optional<std::string> FirstName() const override;
    std::optional<std::string> LastName() const override;
    std::optional<std::string> DisplayName() const override;
    std::optional<std::string> ProfileCountry() const override;
    std::optional<std::string> AccountType() const override;
    std::optional<std::string> AdvertisingId() const override;
    std::optional<std::string> AdvertisingIdType() const override;
    std::optional<std::string> DeviceId() const override;
    std::optional<std::string> IdentifierForVendor() const override;
    std::optional<std::string> AppSetId() const override;
    std::optional<std::string> AndroidId() const override;

private:
    void OnAnyValueUpdated() { AnyValueUpdated.Raise(); }

    Ref<accounts::IAccount> account;
    Ref<runtime::ISystemInfo> systemInfo;
    Ref<ITrackingStatus> trackingStatus;
};

class IPersonalPropertiesStorage : public virtual Object
{
public:
    virtual const std::string& GetValues() const = 0;
    virtual void Save(const std::string& values) = 0;
};

/// Loads the stored fingerprint once; Save writes through at once.
class PersonalPropertiesStorage : public IPersonalPropertiesStorage
{
public:
    explicit PersonalPropertiesStorage(Ref<runtime::ILocalStorageString> storage);

    const std::string& GetValues() const override { return values; }
    void Save(const std::string& newValues) override;

private:
    Ref<runtime::ILocalStorageString> storage;
    std::string values;
};

class IEncoder : public virtual Object
{
public:
    virtual std::string Encode(const IPersonalProperties& properties) const = 0;
};

/// The MD5 of the fourteen values run together, without separators, and the data version.
class Encoder : public IEncoder
{
public:
    explicit Encoder(std::string dataVersion) : dataVersion(std::move(dataVersion)) {}

    std::string Encode(const IPersonalProperties& properties) const override;

private:
    std::string dataVersion;
};

class IPersonalData : public virtual Object
{
public:
    /// True when the fingerprint changed and the new one was stored.
    virtual bool Update() = 0;
    virtual Ref<IPersonalProperties> GetPersonalProperties() const = 0;
};

/// Keeps only a fingerprint of the values on the device, never the values.
class PersonalData : public IPersonalData
{
public:
    PersonalData(Ref<IPersonalProperties> properties, Ref<IPersonalPropertiesStorage> storage, Ref<IEncoder> encoder);

    bool Update() override;
    Ref<IPersonalProperties> GetPersonalProperties() const override { return properties; }

private:
    Ref<IPersonalProperties> properties;
    Ref<IPersonalPropertiesStorage> storage;
    Ref<IEncoder> encoder;
};

/// Logs "personalData" with the values whenever the decoratee's fingerprint changed.
class PersonalDataAnalyticsDecorator : public IPersonalData
{
public:
    PersonalDataAnalyticsDecorator(Ref<IPersonalData> decoratee, Ref<IAnalytics> analytics)
        : decoratee(std::move(decoratee)), analytics(std::move(analytics))
    {}

    bool Update() override;
    Ref<IPersonalProperties> GetPersonalProperties() const override { return decoratee->GetPersonalProperties(); }

private:
    Ref<IPersonalData> decoratee;
    Ref<IAnalytics> analytics;
};

/// Updates when the boot completes, on every return to the foreground and whenever a value may have changed.
class PersonalDataUpdateController : public Object
{
public:
    PersonalDataUpdateController(Ref<foundation::IApplicationLifeCycleEvents> lifeCycleEvents,
                                 Ref<IPersonalData> personalData, Ref<IPersonalProperties> properties)
        : lifeCycleEvents(std::move(lifeCycleEvents)),
          personalData(std::move(personalData)),
          properties(std::move(properties))
    {}

    void Subscribe();
    void Update() { personalData->Update(); }

private:
    Ref<foundation::IApplicationLifeCycleEvents> lifeCycleEvents;
    Ref<IPersonalData> personalData;
    Ref<IPersonalProperties> properties;
};

/// Publishes the IPersonalProperties.
foundation::SystemBuilder PersonalPropertiesProviderSystemBuilder();
/// Keeps the update controller; publishes nothing.
foundation::SystemBuilder PersonalDataSystemBuilder();
void RegisterPersonalDataTypes(TypeModule& module);

} // namespace fizzmere::analytics

#pragma once

#include "analytics/consent/PersonalProperties.h"

#include <optional>
#include <string>

// Notices when the player's personal properties change, so that analytics is told only then.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
class SystemBuilder;
} // namespace fizzmere::foundation

namespace fizzmere::runtime {
class ILocalStorageString;
}

namespace fizzmere::analytics {

class IAnalytics;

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

/// Keeps the update controller; publishes nothing.
foundation::SystemBuilder PersonalDataSystemBuilder();
void RegisterPersonalDataTypes(TypeModule& module);

} // namespace fizzmere::analytics

/*
 * Reports the player's personal properties to analytics when they differ from those last seen. The
 * controller's Update calls the decorator, which calls PersonalData. That compares a new
 * fingerprint with the stored one, saves it if it differs and returns true, whereupon the
 * decorator logs the values themselves. The fingerprint is stored in the prefs, so unchanged
 * properties are not reported again at each start.
 */
#include "analytics/consent/PersonalData.h"

#include "analytics/client/IAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/prefs/LocalStorage.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/tools/Md5Utilities.h"

namespace fizzmere::analytics {

namespace {

/// All but AccountType are personal data; the mark has no effect at run time.
struct PersonalDataEvent
{
    // Takes the same fourteen properties as Encoder::Encode. A property added here but not there
    // would be sent, yet a change in it alone would go unnoticed.
    explicit PersonalDataEvent(const IPersonalProperties& properties)
        : profileName(properties.ProfileName()),
          firstName(properties.FirstName()),
          lastName(properties.LastName()),
          displayName(properties.DisplayName()),
          email(properties.Email()),
          profileCountry(properties.ProfileCountry()),
          advertisingId(properties.AdvertisingId()),
          advertisingIdType(properties.AdvertisingIdType()),
          externalId(properties.ExternalId()),
          accountType(properties.AccountType()),
          deviceId(properties.DeviceId()),
          identifierForVendor(properties.IdentifierForVendor()),
          appSetId(properties.AppSetId()),
          androidId(properties.AndroidId())
    {}
    // Has to be declared, because the constructor above suppresses the implicit default one.
    PersonalDataEvent() = default;

    OptionalParam<std::string> profileName;
    OptionalParam<std::string> firstName;
    OptionalParam<std::string> lastName;
    OptionalParam<std::string> displayName;
    OptionalParam<std::string> email;
    OptionalParam<std::string> profileCountry;
    OptionalParam<std::string> advertisingId;
    OptionalParam<std::string> advertisingIdType;
    OptionalParam<std::string> externalId;
    OptionalParam<std::string> accountType;
    // The only required value; the others may be absent.
    RequiredParam<std::string> deviceId;
    OptionalParam<std::string> identifierForVendor;
    OptionalParam<std::string> appSetId;
    OptionalParam<std::string> androidId;
};

} // namespace

void RegisterPersonalDataTypes(TypeModule& module)
{
    module.Add<PersonalDataEvent>("VelmoraModules.PersonalData.PersonalDataEvent")
        .Attributes(EventAttribute{"personalData"})
        .Field("ProfileName", &PersonalDataEvent::profileName)
        .Field("FirstName", &PersonalDataEvent::firstName)
        .Field("LastName", &PersonalDataEvent::lastName)
        .Field("DisplayName", &PersonalDataEvent::displayName)
        .Field("Email", &PersonalDataEvent::email)
        .Field("ProfileCountry", &PersonalDataEvent::profileCountry)
        .Field("AdvertisingId", &PersonalDataEvent::advertisingId)
        .Field("AdvertisingIdType", &PersonalDataEvent::advertisingIdType)
        .Field("ExternalId", &PersonalDataEvent::externalId)
        .Field("AccountType", &PersonalDataEvent::accountType)
        .Field("DeviceId", &PersonalDataEvent::deviceId)
        .Field("IdentifierForVendor", &PersonalDataEvent::identifierForVendor)
        .Field("AppSetId", &PersonalDataEvent::appSetId)
        .Field("AndroidId", &PersonalDataEvent::androidId);
}

// The values are loaded through this->storage because the parameter of that name has already been
// moved from. This depends on storage being declared before values in the class, as members are
// initialised in that order.
PersonalPropertiesStorage::PersonalPropertiesStorage(Ref<runtime::ILocalStorageString> storage)
    : storage(std::move(storage)), values(this->storage->Load())
{}

// The copy in memory changes first, so GetValues returns the new fingerprint at once. WriteNow
// then forces the prefs out; if the old fingerprint came back after a sudden end, the same data
// would be reported again.
void PersonalPropertiesStorage::Save(const std::string& newValues)
{
    values = newValues;
    storage->Save(values);
    runtime::VelmoraPlayerPrefs::WriteNow();
}

std::string Encoder::Encode(const IPersonalProperties& properties) const
{
    // The order in which the values are run together is part of the stored fingerprint.
    const std::optional<std::string> values[] = {
        properties.ExternalId(),        properties.Email(),       properties.ProfileName(),
        properties.FirstName(),         properties.LastName(),    properties.DisplayName(),
        properties.ProfileCountry(),    properties.AccountType(), properties.AdvertisingId(),
        properties.AdvertisingIdType(), properties.DeviceId(),    properties.IdentifierForVendor(),
        properties.AppSetId(),          properties.AndroidId(),
    };
    std::string text;
    // A missing value adds nothing, just as an empty one does. With only an external id "x1" and a
    // device id "d7" set, and data version "v1", the text hashed is "x1d7v1".
    for (const std::optional<std::string>& value : values)
        text += value.value_or("");
    return runtime::Md5Utilities::CreateMd5(text + dataVersion);
}

PersonalData::PersonalData(Ref<IPersonalProperties> properties, Ref<IPersonalPropertiesStorage> storage,
                           Ref<IEncoder> encoder)
    : properties(std::move(properties)), storage(std::move(storage)), encoder(std::move(encoder))
{}

bool PersonalData::Update()
{
    const std::string fingerprint = encoder->Encode(*properties);
    if (fingerprint == storage->GetValues())
        return false;
    // Saved before true is returned, and so before the decorator logs. An Update that follows with
    // the same values finds the fingerprints equal and returns false.
    storage->Save(fingerprint);
    return true;
}

// Calls the decoratee first, since its result decides whether there is anything to log.
bool PersonalDataAnalyticsDecorator::Update()
{
    if (!decoratee->Update())
        return false;
    analytics->LogEvent(PersonalDataEvent(*decoratee->GetPersonalProperties()));
    return true;
}

// Nothing is updated until this has been called. The three triggers may follow closely on one
// another without repeating the event, because only a changed fingerprint gets it logged.
void PersonalDataUpdateController::Subscribe()
{
    lifeCycleEvents->BootCompleted.Subscribe(this, &PersonalDataUpdateController::Update);
    lifeCycleEvents->ApplicationWillEnterForeground.Subscribe(this, &PersonalDataUpdateController::Update);
    properties->AnyValueUpdated.Subscribe(this, &PersonalDataUpdateController::Update);
}

foundation::SystemBuilder PersonalDataSystemBuilder()
{
    return [](Ref<IPersonalProperties> properties, Ref<IAnalytics> analytics,
              Ref<foundation::IApplicationLifeCycleEvents> lifeCycleEvents) {
        const auto storage = New<PersonalPropertiesStorage>(
            New<runtime::PlayerPrefsSignedString>("personal-data", "personal-properties"));
        // Changing the data version changes every fingerprint, so each device would report its
        // properties once more even though they are the same.
        const auto personalData = New<PersonalData>(properties, storage, New<Encoder>("v1"));
        const auto decorator = New<PersonalDataAnalyticsDecorator>(personalData, analytics);
        // The controller is given the decorator, not personalData itself; otherwise a new
        // fingerprint would be stored without any event being logged.
        const auto controller = New<PersonalDataUpdateController>(lifeCycleEvents, decorator, properties);
        controller->Subscribe();
        // No other system is handed the controller, so Keep is what holds on to it once the local
        // Ref is gone.
        return foundation::Publish<>().Keep(controller);
    };
}

} // namespace fizzmere::analytics

/*
 * Builds the device event from two sources, the system info passed in and the platform's device
 * profile, and registers the client's built-in events by name. DescribeDevice gets the operating
 * system and the language from two local helpers. RegisterDefaultEvents describes the event
 * structs to the type registry, which is what lets GetEventParams find their parameters.
 * GetEventParams recognises a parameter by the description of its type, so RegisterEventParamTypes
 * has to have run before it is used on these events.
 */
#include "analytics/client/DefaultEvents.h"

#include "content/localization/LanguageCode.h"
#include "core/text/Text.h"
#include "core/time/TimeZone.h"
#include "core/types/TypeRegistry.h"
#include "device/activity/ActivityAndroid.h"
#include "engine/time/Clock.h"
#include "platform/device/Device.h"
#include "runtime/system_info/SystemInfo.h"

#include <fmt/format.h>

namespace fizzmere::analytics {

namespace {

// Searches the upper-cased system description for a keyword and returns the system paired with the
// first that occurs; no match gives "UNKNOWN".
std::string GetOperatingSystem(const platform::DeviceProfile& profile)
{
    // Order matters, since the first keyword found wins: a text with both "WINDOWS" and "LINUX"
    // gives "WINDOWS". Keywords must be upper case, as the text is upper-cased before the search.
    constexpr std::pair<std::string_view, std::string_view> systemsByKeyword[] = {
        {"WINDOWS", "WINDOWS"}, {"OSX", "OSX"},         {"MAC", "OSX"},
        {"IOS", "IOS"},         {"IPHONE", "IOS"},      {"IPAD", "IOS"},
        {"LINUX", "LINUX"},     {"ANDROID", "ANDROID"}, {"BLACKBERRY", "BLACKBERRY"},
    };
    // Maker and model are searched as one text, so the word may stand in either. It changes the
    // result only when the matched system is "ANDROID", which then becomes "FIREOS".
    const bool isAmazon = ContainsText(ToUpper(profile.manufacturer + profile.model), "AMAZON");
    for (const auto& [keyword, system] : systemsByKeyword)
        if (ContainsText(ToUpper(profile.systemDescription), keyword))
            return std::string(system == "ANDROID" && isAmazon ? "FIREOS" : system);
    return "UNKNOWN";
}

std::string GetDeviceLanguageCode()
{
    using enum content::LanguageCode;
    // Five codes get a fixed answer. The others go out as the lower-case form of their name, so a
    // code named "FR" gives "fr".
    switch (const auto code = content::LanguageCodeParser::ParseLanguageNameString(content::SystemLanguageName()))
    {
    case N:
    case ZH_HANT: return "en";
    case ZH_HANS: return "zh";
    case NO: return "nn";
    case SH: return "sr";
    default: return ToLower(content::NameOf(code));
    }
}

} // namespace

ClientDeviceEvent DescribeDevice(const runtime::ISystemInfo& systemInfo)
{
    namespace activity = device::ActivityAndroid;
    const platform::DeviceProfile& profile = platform::Device::Profile();
    // One text serves both deviceName and deviceModel: maker "A" and model "B" give "A B".
    const std::string deviceModel = profile.manufacturer + " " + profile.model;
    // Designated initialisers must keep the order in which ClientDeviceEvent declares its fields.
    // The desktop test comes before IsTablet, so a desktop is "PC" whatever IsTablet says. The
    // time zone offset is cut to whole hours and written with a sign and two digits: 5.5 hours
    // gives "+05", -3 hours gives "-03".
    return {
        .model = systemInfo.GetModel(),
        .device = systemInfo.GetDevice(),
        .deviceName = deviceModel,
        .deviceType = profile.system == platform::OperatingSystem::Desktop ? "PC"
                      : systemInfo.IsTablet()                              ? "TABLET"
                                                                           : "MOBILE_PHONE",
        .deviceModel = deviceModel,
        .operatingSystem = GetOperatingSystem(profile),
        .operatingSystemVersion = systemInfo.GetOperatingSystemVersion().ToString(),
        .operatingSystemEngine = profile.systemDescription,
        .manufacturer = systemInfo.GetManufacturer(),
        .timezoneOffset = fmt::format("{:+03}", static_cast<int>(TimeZone::OffsetAtUtc(Clock::UtcNow()).TotalHours())),
        .deviceLanguageCode = GetDeviceLanguageCode(),
        .adTrackingEnabled = systemInfo.GetAdTrackingEnabled(),
        .availableInternalStorage = activity::GetAvailableInternalStorageSize(),
        .totalInternalStorage = activity::GetTotalInternalStorageSize(),
        .availableExternalStorage = activity::GetAvailableExternalStorageSize(),
        .totalExternalStorage = activity::GetTotalExternalStorageSize(),
        .trackingAuthorizationStatus = "NotSupported",
        .store = systemInfo.GetStore(),
        .installerName = profile.installerName,
        .typeAllocationCode = systemInfo.GetTypeAllocationCode(),
    };
}

void RegisterDefaultEvents(TypeModule& module)
{
    // The order of the Field calls is the order in which GetEventParams lists the parameters. A
    // field left out here is unknown to it, even if DescribeDevice fills it.
    module.Add<ClientDeviceEvent>("VelmoraModules.Analytics.ClientDeviceEvent")
        .Attributes(EventAttribute{"clientDevice"})
        .Field("Model", &ClientDeviceEvent::model)
        .Field("Device", &ClientDeviceEvent::device)
        .Field("DeviceName", &ClientDeviceEvent::deviceName)
        .Field("DeviceType", &ClientDeviceEvent::deviceType)
        .Field("DeviceModel", &ClientDeviceEvent::deviceModel)
        .Field("OperatingSystem", &ClientDeviceEvent::operatingSystem)
        .Field("OperatingSystemVersion", &ClientDeviceEvent::operatingSystemVersion)
        .Field("OperatingSystemEngine", &ClientDeviceEvent::operatingSystemEngine)
        .Field("Manufacturer", &ClientDeviceEvent::manufacturer)
        .Field("TimezoneOffset", &ClientDeviceEvent::timezoneOffset)
        .Field("DeviceLanguageCode", &ClientDeviceEvent::deviceLanguageCode)
        .Field("AdTrackingEnabled", &ClientDeviceEvent::adTrackingEnabled)
        .Field("AvailableInternalStorage", &ClientDeviceEvent::availableInternalStorage)
        .Field("TotalInternalStorage", &ClientDeviceEvent::totalInternalStorage)
        .Field("AvailableExternalStorage", &ClientDeviceEvent::availableExternalStorage)
        .Field("TotalExternalStorage", &ClientDeviceEvent::totalExternalStorage)
        .Field("TrackingAuthorizationStatus", &ClientDeviceEvent::trackingAuthorizationStatus)
        .Field("Store", &ClientDeviceEvent::store)
        .Field("InstallerName", &ClientDeviceEvent::installerName)
        .Field("TypeAllocationCode", &ClientDeviceEvent::typeAllocationCode);
    module.Add<GameStartedEvent>("VelmoraModules.Analytics.GameStartedEvent")
        .Attributes(EventAttribute{"gameStarted"})
        .Field("PackageName", &GameStartedEvent::packageName)
        .Field("IsFirstSession", &GameStartedEvent::isFirstSession)
        .Field("ColdBooted", &GameStartedEvent::coldBooted)
        .Field("PackageSignature", &GameStartedEvent::packageSignature)
        .Field("Store", &GameStartedEvent::store);
    // The second attribute marks this event as one that may go out before the device is
    // registered; the others registered here lack it.
    module.Add<GameStartedUnregisteredDevice>("VelmoraModules.Analytics.GameStartedUnregisteredDevice")
        .Attributes(EventAttribute{"gameStartedUnregisteredDevice"}, UnregisteredDeviceEventAttribute{})
        .Field("DeviceId", &GameStartedUnregisteredDevice::deviceId)
        .Field("LastSessionId", &GameStartedUnregisteredDevice::lastSessionId)
        .Field("LastSessionDuration", &GameStartedUnregisteredDevice::lastSessionDuration)
        .Field("LastSessionTotalEvents", &GameStartedUnregisteredDevice::lastSessionTotalEvents);
    module.Add<GameCrashedLastSessionEvent>("VelmoraModules.Analytics.GameCrashedLastSessionEvent")
        .Attributes(EventAttribute{"gameCrashedLastSession"})
        .Field("CrashedSessionId", &GameCrashedLastSessionEvent::crashedSessionId);
    // No fields, so GetEventParams returns an empty list for it.
    module.Add<GameEndedEvent>("VelmoraModules.Analytics.GameEndedEvent").Attributes(EventAttribute{"gameEnded"});
    module.Add<NewPlayerEvent>("VelmoraModules.Analytics.NewPlayerEvent")
        .Attributes(EventAttribute{"newPlayer"})
        .Field("Store", &NewPlayerEvent::store);
    module.Add<UserIdChangedEvent>("VelmoraModules.Analytics.UserIdChangedEvent")
        .Attributes(EventAttribute{"userIdChanged"})
        .Field("LastUserId", &UserIdChangedEvent::lastUserId);
    // Its own three parameters are required too, so whoever logs it has to set them all.
    module.Add<RequiredParamMissing>("VelmoraModules.Analytics.RequiredParamMissing")
        .Attributes(EventAttribute{"requiredParamMissing"})
        .Field("MissingEventName", &RequiredParamMissing::missingEventName)
        .Field("MissingParamName", &RequiredParamMissing::missingParamName)
        .Field("MissingEventType", &RequiredParamMissing::missingEventType);
}

} // namespace fizzmere::analytics

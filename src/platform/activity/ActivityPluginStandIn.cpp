/*
 * Answers the plugin's questions from the device profile, the data folder's disk and fields that
 * can be set from outside. Identifiers are derived from the device's id, so they stay the same as
 * long as it does. Permission requests are recorded at once, but their answers wait in a queue
 * that a frame step empties.
 */
#include "platform/activity/ActivityPluginStandIn.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/text/Numbers.h"
#include "engine/Engine.h"
#include "engine/settings/Settings.h"
#include "engine/storage/Folders.h"
#include "platform/device/Device.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

namespace fizzmere::platform {
namespace {

/// As stable as the device's id, from which it cannot be traced back.
std::string DerivedDigits(std::string_view purpose)
{
    // The device's id is the key and the purpose the message, so each purpose gets its own 64 hex
    // digits.
    return ToHex(HmacSha256(Device::Id(), purpose));
}

std::string DerivedUuid(std::string_view purpose)
{
    const std::string digits = DerivedDigits(purpose);
    // Uses the first 30 digits; the fixed 4 and 8 mark version and variant of a random UUID.
    // Digits 0123456789abcdef0123456789abcd give 01234567-89ab-4cde-8f01-23456789abcd.
    return fmt::format("{}-{}-4{}-8{}-{}", digits.substr(0, 8), digits.substr(8, 4), digits.substr(12, 3),
                       digits.substr(15, 3), digits.substr(18, 12));
}

/// Such as "Europe/Oslo".
std::string LocalZoneName()
{
    // A TZ that is set and not empty wins and is returned as it is.
    if (const char* chosen = std::getenv("TZ"); chosen && *chosen)
        return chosen;

    // The link usually points into the zone folder: /usr/share/zoneinfo/Europe/Oslo gives
    // Europe/Oslo. If it can't be read, the path is empty, nothing is found and the zone is
    // Etc/UTC.
    constexpr std::string_view zoneFolder = "zoneinfo/";
    std::error_code ignored;
    const std::string file = std::filesystem::read_symlink("/etc/localtime", ignored);
    const std::size_t folder = file.find(zoneFolder);
    return folder == std::string::npos ? "Etc/UTC" : file.substr(folder + zoneFolder.size());
}

/// All sizes are -1 when the disk cannot be asked.
std::filesystem::space_info DiskSpace()
{
    std::error_code ignored;
    return std::filesystem::space(Folders::Data(), ignored);
}

} // namespace

IActivityPlugin& ActivityPlugin()
{
    return ActivityPluginStandIn::Instance();
}

ActivityPluginStandIn& ActivityPluginStandIn::Instance()
{
    // Never deleted, so it outlives static destruction; the frame step registered by the
    // constructor keeps a plain pointer to it.
    static auto& instance = *new Ref(New<ActivityPluginStandIn>());
    return *instance;
}

ActivityPluginStandIn::ActivityPluginStandIn()
{
    Engine::AddFrameStep(FramePhase::Input, [this] { DeliverAnswers(); });
}

void ActivityPluginStandIn::DeliverAnswers()
{
    // The queue is emptied before the first answer goes out, so a handler that asks for
    // permissions again adds to the next delivery and doesn't change the list being walked.
    for (const bool granted : std::exchange(pendingAnswers, {}))
        PermissionsResult.Raise(BoolText(granted));
}

void ActivityPluginStandIn::OpenFromOutside(const std::optional<std::string>& url, const std::string& extras)
{
    // The extras go out before the link, the order that the interface promises.
    NewIntent.Raise(extras);
    if (url)
        UrlOpened.Raise(*url);
}

void ActivityPluginStandIn::TrimMemory(int level)
{
    MemoryTrimmed.Raise(std::to_string(level));
}

std::string ActivityPluginStandIn::GetManufacturer() const
{
    // Read when asked, as the settings of the command line come after the profile.
    const std::string chosen = Settings::Get("DEVICE_MANUFACTURER");
    return chosen.empty() ? Device::Profile().manufacturer : chosen;
}

std::string ActivityPluginStandIn::GetModel() const
{
    return Device::Profile().model;
}

std::string ActivityPluginStandIn::GetDevice() const
{
    return Device::Profile().deviceName;
}

std::string ActivityPluginStandIn::GetTypeAllocationCode() const
{
    // A device without a modem has none.
    return {};
}

std::string ActivityPluginStandIn::GetPackageName() const
{
    return Device::Profile().packageName;
}

int ActivityPluginStandIn::GetPackageVersionCode() const
{
    return Device::Profile().versionCode;
}

std::string ActivityPluginStandIn::GetPackageVersionName() const
{
    return Device::Profile().versionName;
}

std::string ActivityPluginStandIn::GetSignature() const
{
    // Depends on the package name alone; 40 hex digits.
    return ToHex(Sha1(GetPackageName()));
}

std::string ActivityPluginStandIn::UniqueGlobalDeviceIdentifier() const
{
    return Device::Id();
}

bool ActivityPluginStandIn::GetIsAdvertisingInfoAvailable() const
{
    return hasAdvertisingInfo;
}

std::string ActivityPluginStandIn::GetAdvertisingId() const
{
    return hasAdvertisingInfo ? DerivedUuid("advertising") : "";
}

std::string ActivityPluginStandIn::GetAdvertisingIdType() const
{
    return "google";
}

bool ActivityPluginStandIn::GetIsAdTrackingEnabled() const
{
    return allowsAdTracking;
}

std::string ActivityPluginStandIn::GetAppSetId() const
{
    return DerivedUuid("app set");
}

std::string ActivityPluginStandIn::GetAndroidId() const
{
    // The first 16 of the 64 derived digits, which is the length of an Android id.
    return DerivedDigits("android").substr(0, 16);
}

std::string ActivityPluginStandIn::GetLocaleCountryCode() const
{
    return Device::Profile().Country();
}

std::string ActivityPluginStandIn::GetCurrentLocale() const
{
    return Device::Profile().locale;
}

std::string ActivityPluginStandIn::GetStandardizedTimeZoneId() const
{
    return LocalZoneName();
}

bool ActivityPluginStandIn::ExternalStorageAvailable() const
{
    return false;
}

std::int64_t ActivityPluginStandIn::GetAvailableInternalStorageSize() const
{
    // The disk's sizes are unsigned, so its error value becomes -1 through this cast.
    return static_cast<std::int64_t>(DiskSpace().available);
}

std::int64_t ActivityPluginStandIn::GetTotalInternalStorageSize() const
{
    return static_cast<std::int64_t>(DiskSpace().capacity);
}

std::int64_t ActivityPluginStandIn::GetAvailableExternalStorageSize() const
{
    return 0;
}

std::int64_t ActivityPluginStandIn::GetTotalExternalStorageSize() const
{
    return 0;
}

std::int64_t ActivityPluginStandIn::GetAvailableStorage() const
{
    return GetAvailableInternalStorageSize();
}

bool ActivityPluginStandIn::IsPackageInstalled(const std::string& packageName) const
{
    return installedPackages.contains(packageName);
}

void ActivityPluginStandIn::LaunchOtherApp(const std::string& packageName, const std::optional<std::string>& url)
{
    // For a package that is not in installedPackages nothing happens and no event is raised.
    if (IsPackageInstalled(packageName))
        AppLaunched.Raise(packageName, url);
}

// All permissions of a request share one outcome and one queued answer. The answer carries no
// request code, so callers can tell answers apart only by their order.
void ActivityPluginStandIn::RequestPermissions(const std::vector<std::string>& permissions, int /*requestCode*/)
{
    (grantsPermissions ? grantedPermissions : deniedPermissions).insert(permissions.begin(), permissions.end());
    pendingAnswers.push_back(grantsPermissions);
}

bool ActivityPluginStandIn::CheckSelfPermission(const std::string& permission) const
{
    // True as soon as a request was granted, before PermissionsResult is raised.
    return grantedPermissions.contains(permission);
}

bool ActivityPluginStandIn::ShouldShowRequestPermissionRationale(const std::string& permission) const
{
    // A permission that was denied and later granted is in both sets, as neither is ever cleared
    // here; the grant wins.
    return deniedPermissions.contains(permission) && !CheckSelfPermission(permission);
}

} // namespace fizzmere::platform

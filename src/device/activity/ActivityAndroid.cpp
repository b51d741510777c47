/*
 * Guards each call to the activity plugin with a check of the device's operating system, so
 * callers can use these functions on any platform. On Android the call goes straight through to
 * the plugin, and elsewhere a fixed fallback comes back. The check and the plugin call are
 * repeated each time, so two calls may give different answers.
 */
#include "device/activity/ActivityAndroid.h"

#include "platform/activity/ActivityPlugin.h"
#include "platform/device/Device.h"

namespace fizzmere::device::ActivityAndroid {

using platform::ActivityPlugin;

namespace {

bool IsAndroid()
{
    // Decided at run time from the device profile, not by the build, so the plugin's interface has
    // to compile and link on other platforms too.
    return platform::Device::Profile().system == platform::OperatingSystem::Android;
}

} // namespace

std::string GetManufacturer()
{
    // Only the chosen branch of the conditional is evaluated, which is what keeps the plugin
    // untouched off Android. The getters below rely on the same rule.
    return IsAndroid() ? ActivityPlugin().GetManufacturer() : "";
}

std::string GetModel()
{
    return IsAndroid() ? ActivityPlugin().GetModel() : "";
}

std::string GetDevice()
{
    return IsAndroid() ? ActivityPlugin().GetDevice() : "";
}

std::string GetTypeAllocationCode()
{
    return IsAndroid() ? ActivityPlugin().GetTypeAllocationCode() : "";
}

std::string GetPackageName()
{
    return IsAndroid() ? ActivityPlugin().GetPackageName() : "";
}

int GetPackageVersionCode()
{
    // The fallback lies below ordinary version codes, so a test such as "at least 10" fails off
    // Android.
    return IsAndroid() ? ActivityPlugin().GetPackageVersionCode() : -1;
}

std::string GetPackageVersionName()
{
    return IsAndroid() ? ActivityPlugin().GetPackageVersionName() : "";
}

std::string GetSignature()
{
    return IsAndroid() ? ActivityPlugin().GetSignature() : "";
}

std::string UniqueGlobalDeviceIdentifier()
{
    return IsAndroid() ? ActivityPlugin().UniqueGlobalDeviceIdentifier() : "";
}

bool GetIsAdvertisingInfoAvailable()
{
    // The negation makes this true off Android, yet GetAdvertisingId returns an empty text there.
    // A true result therefore does not promise an identifier.
    return !IsAndroid() || ActivityPlugin().GetIsAdvertisingInfoAvailable();
}

std::string GetAdvertisingId()
{
    return IsAndroid() ? ActivityPlugin().GetAdvertisingId() : "";
}

std::string GetAdvertisingIdType()
{
    return IsAndroid() ? ActivityPlugin().GetAdvertisingIdType() : "";
}

bool GetIsAdTrackingEnabled()
{
    return !IsAndroid() || ActivityPlugin().GetIsAdTrackingEnabled();
}

std::string GetAppSetId()
{
    return IsAndroid() ? ActivityPlugin().GetAppSetId() : "";
}

std::string GetAndroidId()
{
    return IsAndroid() ? ActivityPlugin().GetAndroidId() : "";
}

std::string GetLocaleCountryCode()
{
    return IsAndroid() ? ActivityPlugin().GetLocaleCountryCode() : "";
}

std::string GetCurrentLocale()
{
    return IsAndroid() ? ActivityPlugin().GetCurrentLocale() : "";
}

std::int64_t GetAvailableInternalStorageSize()
{
    // Test for a negative size before comparing: with 100 bytes needed, the fallback of -1 would
    // look like a full disk. The three sizes below need the same care.
    return IsAndroid() ? ActivityPlugin().GetAvailableInternalStorageSize() : -1;
}

std::int64_t GetTotalInternalStorageSize()
{
    return IsAndroid() ? ActivityPlugin().GetTotalInternalStorageSize() : -1;
}

std::int64_t GetAvailableExternalStorageSize()
{
    return IsAndroid() ? ActivityPlugin().GetAvailableExternalStorageSize() : -1;
}

std::int64_t GetTotalExternalStorageSize()
{
    return IsAndroid() ? ActivityPlugin().GetTotalExternalStorageSize() : -1;
}

bool IsPackageInstalled(const std::string& packageName)
{
    return IsAndroid() && ActivityPlugin().IsPackageInstalled(packageName);
}

void LaunchOtherApp(const std::string& packageName, const std::optional<std::string>& url)
{
    // Off Android the request is dropped silently, and the caller gets no sign that nothing was
    // launched.
    if (IsAndroid())
        ActivityPlugin().LaunchOtherApp(packageName, url);
}

void RequestPermissions(const std::vector<std::string>& permissions, int requestCode)
{
    // The answer comes later through ActivityManager's onRequestPermissionsResultEvent, which
    // carries a single bool and not the request code. Off Android nothing is requested here, so do
    // not wait for an answer.
    if (IsAndroid())
        ActivityPlugin().RequestPermissions(permissions, requestCode);
}

bool CheckSelfPermission(const std::string& permission)
{
    return IsAndroid() && ActivityPlugin().CheckSelfPermission(permission);
}

} // namespace fizzmere::device::ActivityAndroid

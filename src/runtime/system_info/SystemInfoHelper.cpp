/*
 * Answers questions about the device and the installed app, mostly by asking the Android activity
 * layer. The manufacturer, device id, package name and both forms of the app version are kept
 * after the first non-empty answer; other facts are asked for at each call. The checks for Fire
 * and Huawei devices build on the kept manufacturer.
 */
#include "runtime/system_info/SystemInfoHelper.h"

#include "core/text/Text.h"
#include "device/activity/ActivityAndroid.h"
#include "device/device_utils/DeviceUtilsAndroid.h"
#include "device/device_utils/VersionName.h"
#include "platform/device/Device.h"

#include <fmt/format.h>

namespace fizzmere::runtime {

namespace ActivityAndroid = device::ActivityAndroid;

namespace {

// The limit itself still counts as a phone: 6.5 inches is no tablet, 6.6 inches is one.
constexpr float largestPhoneInches = 6.5f;

/// An empty answer is asked for again the next time.
std::string FetchOnce(std::string& cached, std::string (*fetch)())
{
    // The caller's static is read and written without a lock, which rests on the class being used
    // from the main thread alone.
    if (cached.empty())
        cached = fetch();
    return cached;
}

} // namespace

std::string SystemInfoHelper::Device()
{
    return ActivityAndroid::GetDevice();
}

std::string SystemInfoHelper::Model()
{
    return ActivityAndroid::GetModel();
}

std::string SystemInfoHelper::Manufacturer()
{
    static std::string cached;
    return FetchOnce(cached, ActivityAndroid::GetManufacturer);
}

std::string SystemInfoHelper::TypeAllocationCode()
{
    return ActivityAndroid::GetTypeAllocationCode();
}

std::string SystemInfoHelper::DeviceType()
{
    return IsKindleFire() ? "FireOS" : "Android";
}

bool SystemInfoHelper::IsKindleFire()
{
    // The engine names a device by its maker and model together.
    const platform::DeviceProfile& profile = platform::Device::Profile();
    const std::string deviceModel = profile.manufacturer + " " + profile.model;
    // This comparison is exact, so case matters, unlike in IsHuawei. The maker Amazon with the
    // model KFTT makes "Amazon KFTT", which passes; with the model AFTS it makes "Amazon AFTS",
    // which doesn't.
    return Manufacturer() == "Amazon" && (deviceModel == "Amazon Kindle Fire" || deviceModel.starts_with("Amazon KF"));
}

bool SystemInfoHelper::IsHuawei()
{
    // Case is ignored, so "HUAWEI" and "Huawei" both pass.
    return EqualsIgnoringCase(Manufacturer(), "huawei");
}

bool SystemInfoHelper::IsTablet()
{
    return device::DeviceUtilsAndroid::GetScreenInches() > largestPhoneInches;
}

std::string SystemInfoHelper::GetCurrentLocale()
{
    return ActivityAndroid::GetCurrentLocale();
}

std::string SystemInfoHelper::GetLocaleCountryCode()
{
    return ActivityAndroid::GetLocaleCountryCode();
}

std::string SystemInfoHelper::DeviceID()
{
    static std::string cached;
    return FetchOnce(cached, ActivityAndroid::UniqueGlobalDeviceIdentifier);
}

std::string SystemInfoHelper::GetAppSetId()
{
    return ActivityAndroid::GetAppSetId();
}

std::string SystemInfoHelper::GetAndroidId()
{
    return ActivityAndroid::GetAndroidId();
}

std::string SystemInfoHelper::AID()
{
    // Availability is asked first; without advertising info the id isn't requested at all.
    return ActivityAndroid::GetIsAdvertisingInfoAvailable() ? ActivityAndroid::GetAdvertisingId() : "";
}

std::string SystemInfoHelper::AdvertisingIdType()
{
    return ActivityAndroid::GetAdvertisingIdType();
}

bool SystemInfoHelper::AdTrackingEnabled()
{
    // Missing info counts as enabled. The result is false in one case: the info is available and
    // says that tracking is off.
    return !ActivityAndroid::GetIsAdvertisingInfoAvailable() || ActivityAndroid::GetIsAdTrackingEnabled();
}

std::string SystemInfoHelper::BundleIdentifier()
{
    static std::string cached;
    return FetchOnce(cached, ActivityAndroid::GetPackageName);
}

std::string SystemInfoHelper::BundleVersion()
{
    static std::string cached;
    // The lambda captures nothing, as FetchOnce takes a plain function pointer. A number's text is
    // never empty, so the first answer is kept, even a 0.
    return FetchOnce(cached, [] { return std::to_string(ActivityAndroid::GetPackageVersionCode()); });
}

std::string SystemInfoHelper::BundleShortVersion()
{
    static std::string cached;
    return FetchOnce(cached, ActivityAndroid::GetPackageVersionName);
}

std::string SystemInfoHelper::Signature()
{
    return ActivityAndroid::GetSignature();
}

int SystemInfoHelper::ParseMajorVersion(const std::string& version)
{
    // Builds a VersionName for this one part, so reading all three parts parses the text three
    // times.
    return device::VersionName(version).MajorVersion();
}

int SystemInfoHelper::ParseMinorVersion(const std::string& version)
{
    return device::VersionName(version).MinorVersion();
}

int SystemInfoHelper::ParsePatchVersion(const std::string& version)
{
    return device::VersionName(version).PatchVersion();
}

} // namespace fizzmere::runtime

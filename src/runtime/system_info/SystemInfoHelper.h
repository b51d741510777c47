#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fizzmere::runtime {

/// Facts about the device and the app, for code that is not handed an ISystemInfo. Main thread only.
class SystemInfoHelper
{
public:
    static std::string Device();
    static std::string Model();
    static std::string Manufacturer();
    static std::string TypeAllocationCode();

    /// "FireOS" or "Android".
    static std::string DeviceType();
    static bool IsKindleFire();
    static bool IsHuawei();
    static bool IsTablet();
    static std::string GetCurrentLocale();
    static std::string GetLocaleCountryCode();

    static std::string DeviceID();
    static std::string GetAppSetId();
    static std::string GetAndroidId();

    /// The advertising id; empty where the device has none.
    static std::string AID();
    static std::string AdvertisingId() { return AID(); }
    static std::string AdvertisingIdType();
    static bool AdTrackingEnabled();

    // These exist only on other platforms.
    static std::string IFA() { return {}; }
    static std::optional<std::string> IFV() { return std::nullopt; }
    static int GetTrackingAuthorizationStatus() { return -1; }

    /// The package name, the version code in decimal, and the version name.
    static std::string BundleIdentifier();
    static std::string BundleVersion();
    static std::string BundleShortVersion();
    static std::string Signature();
    static std::string GetStore() { return GetStoreName(); }
    static std::string GetStoreName() { return "google"; }

    static int MajorVersion() { return ParseMajorVersion(BundleShortVersion()); }
    static int MinorVersion() { return ParseMinorVersion(BundleShortVersion()); }
    static int PatchVersion() { return ParsePatchVersion(BundleShortVersion()); }

    /// By position; a part that is missing or no integer is 0.
    static int ParseMajorVersion(const std::string& version);
    static int ParseMinorVersion(const std::string& version);
    static int ParsePatchVersion(const std::string& version);

    static bool IsMinorVersionMatch(const std::string& version) { return ParseMinorVersion(version) == MinorVersion(); }
    static bool IsPatchVersionMatch(const std::string& version) { return ParsePatchVersion(version) == PatchVersion(); }
};

} // namespace fizzmere::runtime

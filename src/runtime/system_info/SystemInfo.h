/*
 * Puts the facts of a static helper behind an interface that can be published as a service.
 * SystemInfo forwards most getters to the helper unchanged and keeps no state of its own. Some
 * answers are constants instead: the environment, the package type, and the flags for the editor,
 * cheat mode and weak devices. The operating system's version is neither, as it is parsed from the
 * device's description of itself.
 */
#pragma once

#include "core/object/Ref.h"
#include "runtime/system_info/OperatingSystemVersion.h"
#include "runtime/system_info/SystemInfoHelper.h"

// Facts about the device and the app, as the backend and analytics want them.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {

// SystemInfo reports Production as a constant, so branches on the other values aren't taken behind
// it.
enum class Environment
{
    Development,
    Production,
    Unknown,
};

// SystemInfo reports Store as a constant; which store that is comes from GetStore.
enum class PackageType
{
    Local,
    Inhouse,
    Store,
    Unknown,
};

/// Facts about the device and the app.
class ISystemInfo : public virtual Object
{
public:
    virtual std::string GetDevice() const = 0;
    virtual std::string GetModel() const = 0;
    virtual std::string GetManufacturer() const = 0;
    // The same value as GetAid in SystemInfo, since both end in the helper's AID. Empty when the
    // device offers no advertising info.
    virtual std::string GetAdvertisingId() const = 0;
    virtual std::string GetAdvertisingIdType() const = 0;
    virtual std::string GetAppSetId() const = 0;
    virtual std::string GetAndroidId() const = 0;
    virtual std::string GetPackageName() const = 0;
    // An integer in decimal text, not the dotted version; GetVersionName gives that one.
    virtual std::string GetVersionCode() const = 0;
    // Derived from IsKindleFire in SystemInfo, so the two answers agree.
    virtual std::string GetDeviceType() const = 0;
    // The three parts are read from the version name by position: 2.5.1 gives 2, 5 and 1, and 2.5
    // gives a patch of 0.
    virtual int GetMajorVersion() const = 0;
    virtual int GetMinorVersion() const = 0;
    virtual int GetPatchVersion() const = 0;
    // Also true when the device offers no advertising info, so true doesn't promise that GetAid
    // holds an id.
    virtual bool GetAdTrackingEnabled() const = 0;
    virtual std::string GetAid() const = 0;
    virtual std::string GetVersionName() const = 0;
    virtual std::string GetDeviceId() const = 0;
    // Absence is told in two ways: SystemInfo returns an empty string here, but an empty optional
    // from GetIfv.
    virtual std::string GetIfa() const = 0;
    virtual std::optional<std::string> GetIfv() const = 0;
    virtual std::string GetTypeAllocationCode() const = 0;
    virtual bool IsKindleFire() const = 0;
    virtual bool IsHuawei() const = 0;
    // Decided by the screen's size in inches, not by the model.
    virtual bool IsTablet() const = 0;
    virtual std::string GetCurrentLocale() const = 0;
    virtual std::string GetLocaleCountryCode() const = 0;
    // SystemInfo answers false to this and to IsLowPerformanceDevice without measuring the device.
    virtual bool IsLowMemoryDevice() const = 0;
    virtual bool IsLowPerformanceDevice() const = 0;
    virtual std::string GetSignature() const = 0;
    virtual std::string GetStore() const = 0;
    virtual Environment GetEnvironment() const = 0;
    virtual PackageType GetPackageType() const = 0;
    virtual bool IsEditor() const = 0;
    virtual bool IsCheatMode() const = 0;
    // Empty in SystemInfo; the version is available as numbers from GetOperatingSystemVersion.
    virtual std::string GetDeviceOperatingSystemVersion() const = 0;
    // A description that can't be parsed gives 0.0.1, which fails a test for any higher minimum.
    virtual Version GetOperatingSystemVersion() const = 0;
};

// Instances are interchangeable, because they have no fields and the cached values live in the
// helper's statics. The helper's limit to the main thread therefore holds for these getters too.
class SystemInfo : public ISystemInfo
{
public:
    std::string GetDevice() const override { return SystemInfoHelper::Device(); }
    std::string GetModel() const override { return SystemInfoHelper::Model(); }
    std::string GetManufacturer() const override { return SystemInfoHelper::Manufacturer(); }
    std::string GetAdvertisingId() const override { return SystemInfoHelper::AdvertisingId(); }
    std::string GetAdvertisingIdType() const override { return SystemInfoHelper::AdvertisingIdType(); }
    std::string GetAppSetId() const override { return SystemInfoHelper::GetAppSetId(); }
    std::string GetAndroidId() const override { return SystemInfoHelper::GetAndroidId(); }
    std::string GetPackageName() const override { return SystemInfoHelper::BundleIdentifier(); }
    std::string GetVersionCode() const override { return SystemInfoHelper::BundleVersion(); }
    std::string GetDeviceType() const override { return SystemInfoHelper::DeviceType(); }
    int GetMajorVersion() const override { return SystemInfoHelper::MajorVersion(); }
    int GetMinorVersion() const override { return SystemInfoHelper::MinorVersion(); }
    int GetPatchVersion() const override { return SystemInfoHelper::PatchVersion(); }
    bool GetAdTrackingEnabled() const override { return SystemInfoHelper::AdTrackingEnabled(); }
    std::string GetAid() const override { return SystemInfoHelper::AID(); }
    std::string GetVersionName() const override { return SystemInfoHelper::BundleShortVersion(); }
    std::string GetDeviceId() const override { return SystemInfoHelper::DeviceID(); }
    std::string GetIfa() const override { return SystemInfoHelper::IFA(); }
    std::optional<std::string> GetIfv() const override { return SystemInfoHelper::IFV(); }
    std::string GetTypeAllocationCode() const override { return SystemInfoHelper::TypeAllocationCode(); }
    bool IsKindleFire() const override { return SystemInfoHelper::IsKindleFire(); }
    bool IsHuawei() const override { return SystemInfoHelper::IsHuawei(); }
    bool IsTablet() const override { return SystemInfoHelper::IsTablet(); }
    std::string GetCurrentLocale() const override { return SystemInfoHelper::GetCurrentLocale(); }
    std::string GetLocaleCountryCode() const override { return SystemInfoHelper::GetLocaleCountryCode(); }
    bool IsLowMemoryDevice() const override { return false; }
    bool IsLowPerformanceDevice() const override { return false; }
    std::string GetSignature() const override { return SystemInfoHelper::Signature(); }
    std::string GetStore() const override { return SystemInfoHelper::GetStore(); }
    Environment GetEnvironment() const override { return Environment::Production; }
    PackageType GetPackageType() const override { return PackageType::Store; }
    bool IsEditor() const override { return false; }
    bool IsCheatMode() const override { return false; }
    std::string GetDeviceOperatingSystemVersion() const override { return {}; }
    Version GetOperatingSystemVersion() const override;
};

foundation::SystemBuilder SystemInfoHelperSystemBuilder();

} // namespace fizzmere::runtime

#pragma once

#include "core/object/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fizzmere::platform {

/// The app's own plugin on the phone, which answers questions about the device and the package. Sizes are in bytes.
class IActivityPlugin : public virtual Object
{
public:
    /// The answer to RequestPermissions, in a later frame: "True" or "False".
    Event<const std::string&> PermissionsResult;

    /// The app is opened again from outside, with the extras of what opened it; the link follows, when there is one.
    Event<const std::string&> NewIntent;
    Event<const std::string&> UrlOpened;

    /// The system asks the app to give back memory, at a level written as a decimal number.
    Event<const std::string&> MemoryTrimmed;

    virtual std::string GetManufacturer() const = 0;
    virtual std::string GetModel() const = 0;
    virtual std::string GetDevice() const = 0;
    virtual std::string GetTypeAllocationCode() const = 0;
    virtual std::string GetPackageName() const = 0;
    virtual int GetPackageVersionCode() const = 0;
    virtual std::string GetPackageVersionName() const = 0;
    virtual std::string GetSignature() const = 0;
    virtual std::string UniqueGlobalDeviceIdentifier() const = 0;
    virtual bool GetIsAdvertisingInfoAvailable() const = 0;
    virtual std::string GetAdvertisingId() const = 0;
    virtual std::string GetAdvertisingIdType() const = 0;
    virtual bool GetIsAdTrackingEnabled() const = 0;
    virtual std::string GetAppSetId() const = 0;
    virtual std::string GetAndroidId() const = 0;
    virtual std::string GetLocaleCountryCode() const = 0;
    virtual std::string GetCurrentLocale() const = 0;
    virtual std::string GetStandardizedTimeZoneId() const = 0;
    virtual bool ExternalStorageAvailable() const = 0;
    virtual std::int64_t GetAvailableInternalStorageSize() const = 0;
    virtual std::int64_t GetTotalInternalStorageSize() const = 0;
    virtual std::int64_t GetAvailableExternalStorageSize() const = 0;
    virtual std::int64_t GetTotalExternalStorageSize() const = 0;
    virtual std::int64_t GetAvailableStorage() const = 0;
    virtual bool IsPackageInstalled(const std::string& packageName) const = 0;
    virtual void LaunchOtherApp(const std::string& packageName, const std::optional<std::string>& url) = 0;
    virtual void RequestPermissions(const std::vector<std::string>& permissions, int requestCode) = 0;
    virtual bool CheckSelfPermission(const std::string& permission) const = 0;
    virtual bool ShouldShowRequestPermissionRationale(const std::string& permission) const = 0;
};

/// This process's plugin, which is the ActivityPluginStandIn.
IActivityPlugin& ActivityPlugin();

} // namespace fizzmere::platform

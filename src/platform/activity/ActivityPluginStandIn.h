#pragma once

#include "platform/activity/ActivityPlugin.h"

#include <set>

namespace fizzmere::platform {

/// Answers from the device profile, the data folder's disk and the fields below, which a test may set.
class ActivityPluginStandIn final : public IActivityPlugin
{
public:
    static ActivityPluginStandIn& Instance();

    bool hasAdvertisingInfo = true;
    bool allowsAdTracking = false;
    std::set<std::string> installedPackages;
    std::set<std::string> grantedPermissions;

    /// What the player answers when asked for permissions.
    bool grantsPermissions = true;

    /// Raised with the package and link of each installed app that the game launches.
    Event<const std::string&, const std::optional<std::string>&> AppLaunched;

    /// As a phone tells the running app that a link or a notification opened it.
    void OpenFromOutside(const std::optional<std::string>& url, const std::string& extras = "");
    void TrimMemory(int level);

    std::string GetManufacturer() const override;
    std::string GetModel() const override;
    std::string GetDevice() const override;
    std::string GetTypeAllocationCode() const override;
    std::string GetPackageName() const override;
    int GetPackageVersionCode() const override;
    std::string GetPackageVersionName() const override;
    std::string GetSignature() const override;
    std::string UniqueGlobalDeviceIdentifier() const override;
    bool GetIsAdvertisingInfoAvailable() const override;
    std::string GetAdvertisingId() const override;
    std::string GetAdvertisingIdType() const override;
    bool GetIsAdTrackingEnabled() const override;
    std::string GetAppSetId() const override;
    std::string GetAndroidId() const override;
    std::string GetLocaleCountryCode() const override;
    std::string GetCurrentLocale() const override;
    std::string GetStandardizedTimeZoneId() const override;
    bool ExternalStorageAvailable() const override;
    std::int64_t GetAvailableInternalStorageSize() const override;
    std::int64_t GetTotalInternalStorageSize() const override;
    std::int64_t GetAvailableExternalStorageSize() const override;
    std::int64_t GetTotalExternalStorageSize() const override;
    std::int64_t GetAvailableStorage() const override;
    bool IsPackageInstalled(const std::string& packageName) const override;
    void LaunchOtherApp(const std::string& packageName, const std::optional<std::string>& url) override;
    void RequestPermissions(const std::vector<std::string>& permissions, int requestCode) override;
    bool CheckSelfPermission(const std::string& permission) const override;
    bool ShouldShowRequestPermissionRationale(const std::string& permission) const override;

private:
    friend Access;
    ActivityPluginStandIn();

    void DeliverAnswers();

    std::set<std::string> deniedPermissions;
    std::vector<bool> pendingAnswers;
};

} // namespace fizzmere::platform

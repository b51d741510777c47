#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The game's side of the activity plugin. Nothing is cached. Off Android no plugin is asked: texts are empty, numbers
/// are -1, the two advertising tests are true and the other tests false. Callbacks arrive at the ActivityManager.
namespace fizzmere::device::ActivityAndroid {

std::string GetManufacturer();
std::string GetModel();
std::string GetDevice();
std::string GetTypeAllocationCode();
std::string GetPackageName();
int GetPackageVersionCode();
std::string GetPackageVersionName();
std::string GetSignature();
std::string UniqueGlobalDeviceIdentifier();
bool GetIsAdvertisingInfoAvailable();
std::string GetAdvertisingId();
std::string GetAdvertisingIdType();
bool GetIsAdTrackingEnabled();
std::string GetAppSetId();
std::string GetAndroidId();
std::string GetLocaleCountryCode();
std::string GetCurrentLocale();
std::int64_t GetAvailableInternalStorageSize();
std::int64_t GetTotalInternalStorageSize();
std::int64_t GetAvailableExternalStorageSize();
std::int64_t GetTotalExternalStorageSize();
bool IsPackageInstalled(const std::string& packageName);
void LaunchOtherApp(const std::string& packageName, const std::optional<std::string>& url = {});
void RequestPermissions(const std::vector<std::string>& permissions, int requestCode);
bool CheckSelfPermission(const std::string& permission);

} // namespace fizzmere::device::ActivityAndroid

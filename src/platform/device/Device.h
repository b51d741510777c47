#pragma once

#include <cstdint>
#include <string>

// What the game is told about the phone it runs on and its own package.

namespace fizzmere::platform {

enum class OperatingSystem
{
    Android,
    Ios,
    Desktop,
};

enum class NetworkReachability
{
    NotReachable = 0,
    ViaCarrierDataNetwork = 1,
    ViaLocalAreaNetwork = 2,
};

/// What the game is told about the phone it runs on, and about its own package.
struct DeviceProfile
{
    struct Display
    {
        int widthPixels = 1080;
        int heightPixels = 2340;
        float dotsPerInch = 420;
    };

    std::string productName = "Fizzmere";
    std::string packageName = "com.velmoragames.fizzmere";

    /// The package that installed this one; empty when no store did.
    std::string installerName;

    /// Always three numbers.
    std::string versionName;

    /// Grows with every version.
    int versionCode = 0;

    OperatingSystem system = OperatingSystem::Android;
    std::string systemDescription = "Android OS 13 / API-33 (FZ1A/1)";
    int apiLevel = 33;
    /// The stand-in phone reports the DEVICE_MANUFACTURER setting instead, when there is one.
    std::string manufacturer = "Velmora";
    std::string model = "Desktop Phone";
    std::string deviceName = "desktop";
    std::int64_t memoryBytes = 4LL << 30;
    Display display;

    /// Language and country, from the LOCALE setting or else the user's environment.
    std::string locale = "en_US";
    NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;

    std::string Language() const;
    std::string Country() const;
};

/// The stand-in for the phone.
namespace Device {

/// A test may change it before the game asks.
DeviceProfile& Profile();

/// The same in every run on one data folder, unless the DEVICE_ID setting gives another. It tells nothing of the
/// machine.
std::string Id();

/// Gives a data folder that has no id yet this one, in place of a random one.
void SuggestId(const std::string& id);

} // namespace Device

} // namespace fizzmere::platform

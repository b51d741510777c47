#pragma once

#include "platform/activity/SystemServices.h"

#include <string>

// The phone's display size and density, as the game asks for them.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::device {

/// The display's facts are those of the first call: turning the device later does not swap them.
class DeviceUtilsAndroid
{
public:
    using MemoryInfo = platform::MemoryInfo;

    static int GetWidthPixels() { return Metrics().widthPixels; }
    static int GetHeightPixels() { return Metrics().heightPixels; }
    static float GetXDPI() { return Metrics().xDpi; }
    static float GetYDPI() { return Metrics().yDpi; }
    static float GetWidthInches() { return static_cast<float>(GetWidthPixels()) / GetXDPI(); }
    static float GetHeightInches() { return static_cast<float>(GetHeightPixels()) / GetYDPI(); }
    static float GetScreenInches();
    static int GetDensityDpi() { return Metrics().densityDpi; }
    static float GetDensity() { return Metrics().density; }

    static int GetRotation() { return Services().GetRotation(); }
    static int GetAccelerometerRotation() { return GetSystemSetting("accelerometer_rotation", 0); }
    static int GetUserRotation(int defaultValue) { return GetSystemSetting("user_rotation", defaultValue); }
    static int GetSystemSetting(const std::string& settingName, int defaultValue);
    static int GetAPILevel() { return Services().GetApiLevel(); }
    static MemoryInfo GetMemoryInfo() { return Services().GetMemoryInfo(); }

    /// Opens the app's page in the system settings.
    static void OpenAppSettings();

private:
    static const platform::DisplayMetrics& Metrics();
    static platform::ISystemServices& Services();
};

foundation::SystemBuilder DeviceUtilsSystemBuilder();

} // namespace fizzmere::device

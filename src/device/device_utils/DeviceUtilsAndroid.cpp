#include "device/device_utils/DeviceUtilsAndroid.h"

#include "foundation/boot/SystemBuilder.h"
#include "platform/activity/ActivityPlugin.h"

#include <cmath>

namespace fizzmere::device {

float DeviceUtilsAndroid::GetScreenInches()
{
    const float width = GetWidthInches();
    const float height = GetHeightInches();
    return std::sqrt(width * width + height * height);
}

int DeviceUtilsAndroid::GetSystemSetting(const std::string& settingName, int defaultValue)
{
    return Services().FindSetting(settingName).value_or(defaultValue);
}

void DeviceUtilsAndroid::OpenAppSettings()
{
    // The running activity knows its package whatever the device reports itself as.
    Services().OpenApplicationDetails(platform::ActivityPlugin().GetPackageName());
}

const platform::DisplayMetrics& DeviceUtilsAndroid::Metrics()
{
    static const platform::DisplayMetrics metrics = platform::SystemServices().GetDisplayMetrics();
    return metrics;
}

platform::ISystemServices& DeviceUtilsAndroid::Services()
{
    // Whichever operation comes first fixes the display's facts.
    Metrics();
    return platform::SystemServices();
}

foundation::SystemBuilder DeviceUtilsSystemBuilder()
{
    return [] {};
}

} // namespace fizzmere::device

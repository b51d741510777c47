/*
 * Answers questions about display, settings, memory and API level from the device profile and from
 * fields such as rotation and freeMemoryShare.
 */
#include "platform/activity/SystemServices.h"

#include "platform/device/Device.h"

namespace fizzmere::platform {

ISystemServices& SystemServices()
{
    return SystemServicesStandIn::Instance();
}

SystemServicesStandIn& SystemServicesStandIn::Instance()
{
    static auto& instance = *new Ref(New<SystemServicesStandIn>());
    return *instance;
}

DisplayMetrics SystemServicesStandIn::GetDisplayMetrics() const
{
    constexpr float baselineDpi = 160;
    const auto [width, height, dpi] = Device::Profile().display;
    // An odd rotation swaps the sides: 1080 by 1920 becomes 1920 by 1080 at 1 and stays as it is
    // at 2.
    const bool isSideways = rotation % 2 != 0;
    return {.widthPixels = isSideways ? height : width,
            .heightPixels = isSideways ? width : height,
            .xDpi = dpi,
            .yDpi = dpi,
            .densityDpi = static_cast<int>(dpi),
            .density = dpi / baselineDpi};
}

std::optional<int> SystemServicesStandIn::FindSetting(const std::string& name) const
{
    const auto found = settings.find(name);
    // A setting that was never set gives no value, which differs from one set to 0.
    return found == settings.end() ? std::nullopt : std::optional(found->second);
}

int SystemServicesStandIn::GetApiLevel() const
{
    return Device::Profile().apiLevel;
}

MemoryInfo SystemServicesStandIn::GetMemoryInfo() const
{
    const std::int64_t total = Device::Profile().memoryBytes;
    const auto available = static_cast<std::int64_t>(static_cast<double>(total) * freeMemoryShare);
    // With 4096 MB in all the threshold is 256 MB, so a free share of 0.05, about 205 MB, counts
    // as low memory.
    const std::int64_t threshold = total / 16;
    return {available, available < threshold, threshold, total};
}

void SystemServicesStandIn::OpenApplicationDetails(const std::string& packageName)
{
    ApplicationDetailsOpened.Raise(packageName);
}

} // namespace fizzmere::platform

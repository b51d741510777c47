/*
 * Parses the operating system's version from the device profile anew at each call, and publishes a
 * SystemInfo as the ISystemInfo service.
 */
#include "runtime/system_info/SystemInfo.h"

#include "foundation/boot/SystemBuilder.h"
#include "platform/device/Device.h"

namespace fizzmere::runtime {

Version SystemInfo::GetOperatingSystemVersion() const
{
    return ParseOperatingSystemVersion(Platform::GetPlatform(), platform::Device::Profile().systemDescription);
}

foundation::SystemBuilder SystemInfoHelperSystemBuilder()
{
    return [] { return foundation::Publish<ISystemInfo>(New<SystemInfo>()); };
}

} // namespace fizzmere::runtime

#pragma once

#include "core/object/Ref.h"

#include <string>

namespace fizzmere::platform {
class ICrashReportingPlugin;
}

namespace fizzmere::crash::reporting {

/// The app's crash-reporting plugin on the device.
class INativeBridge : public virtual Object
{
public:
    virtual std::string GetPreferencesAsJson() = 0;
    virtual void ForceCrashNullPointer() = 0;
    virtual void ForceCrashThrowException() = 0;
    virtual void ForceCrashRaiseException() = 0;
    virtual void ForceCrashNative() = 0;
};

/// Calls the plugin by its methods' names. Without the plugin every call throws.
class NativeBridgeAndroid : public INativeBridge
{
public:
    NativeBridgeAndroid();

    std::string GetPreferencesAsJson() override;
    void ForceCrashNullPointer() override;
    void ForceCrashThrowException() override;
    void ForceCrashRaiseException() override;
    void ForceCrashNative() override;

private:
    platform::ICrashReportingPlugin& Plugin();

    Ref<platform::ICrashReportingPlugin> plugin;
};

/// For a device without the plugin: every call warns, and the preferences read "{}".
class NativeBridgeNull : public INativeBridge
{
public:
    std::string GetPreferencesAsJson() override;
    void ForceCrashNullPointer() override;
    void ForceCrashThrowException() override;
    void ForceCrashRaiseException() override;
    void ForceCrashNative() override;
};

class NativeBridgeFactory
{
public:
    /// A new bridge, which fetches the plugin again.
    static Ref<INativeBridge> CreateNativeBridge();
};

} // namespace fizzmere::crash::reporting

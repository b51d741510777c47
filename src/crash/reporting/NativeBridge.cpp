/*
 * Reaches the device's crash-reporting plugin through methods called by name, with a second bridge
 * that only logs warnings. The Android bridge fetches its plugin once, when it is made, and each
 * of its calls passes through Plugin(), which turns a missing plugin into an error.
 */
#include "crash/reporting/NativeBridge.h"

#include "core/Error.h"
#include "crash/reporting/LogCategory.h"
#include "platform/crash_plugin/CrashReportingPlugin.h"

namespace fizzmere::crash::reporting {

using runtime::Log;

// A null plugin is accepted here, so making the bridge does not fail on that account; the first
// call does.
NativeBridgeAndroid::NativeBridgeAndroid()
    : plugin(platform::CrashPlugins::GetPlugin(platform::CrashPlugins::CrashReportingClass))
{}

platform::ICrashReportingPlugin& NativeBridgeAndroid::Plugin()
{
    if (!plugin)
        throw Error(ErrorKind::NullReference, "The crash-reporting plugin is missing");
    return *plugin;
}

std::string NativeBridgeAndroid::GetPreferencesAsJson()
{
    // The name must match the plugin's method exactly, as the compiler cannot check it.
    return Plugin().CallString("getPreferencesAsJson");
}

void NativeBridgeAndroid::ForceCrashNullPointer()
{
    Plugin().Call("forceCrashNullPointer");
}

void NativeBridgeAndroid::ForceCrashThrowException()
{
    Plugin().Call("forceCrashThrowException");
}

void NativeBridgeAndroid::ForceCrashRaiseException()
{
    Plugin().Call("forceCrashRaiseException");
}

void NativeBridgeAndroid::ForceCrashNative()
{
    Plugin().Call("forceCrashNative");
}

std::string NativeBridgeNull::GetPreferencesAsJson()
{
    Log::Warning(CrashReportingLogCategory, "NotSupported");
    // An empty JSON object still parses, where an empty string would not.
    return "{}";
}

void NativeBridgeNull::ForceCrashNullPointer()
{
    Log::Warning(CrashReportingLogCategory, "NotSupported");
}

void NativeBridgeNull::ForceCrashThrowException()
{
    Log::Warning(CrashReportingLogCategory, "NotSupported");
}

void NativeBridgeNull::ForceCrashRaiseException()
{
    Log::Warning(CrashReportingLogCategory, "NotSupported");
}

void NativeBridgeNull::ForceCrashNative()
{
    Log::Warning(CrashReportingLogCategory, "NotSupported");
}

Ref<INativeBridge> NativeBridgeFactory::CreateNativeBridge()
{
    return New<NativeBridgeAndroid>();
}

} // namespace fizzmere::crash::reporting

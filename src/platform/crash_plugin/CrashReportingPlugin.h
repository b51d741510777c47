#pragma once

#include "core/object/Ref.h"

#include <string>
#include <string_view>

namespace fizzmere::platform {

/// The app's crash-reporting plugin on the phone. Its methods are called by name and take no arguments:
/// "getPreferencesAsJson" answers with the stored preferences as one JSON object under their hashed names, and
/// "forceCrashNullPointer", "forceCrashThrowException", "forceCrashRaiseException" and "forceCrashNative" end the
/// process with a fatal signal. Main thread only.
class ICrashReportingPlugin : public virtual Object
{
public:
    /// Both throw for a method that the plugin lacks, or that answers with nothing (or something).
    virtual std::string CallString(std::string_view method) = 0;
    virtual void Call(std::string_view method) = 0;
};

namespace CrashPlugins {

/// The plugin of that class, or an empty handle after the engine's error "Failed to get plugin named <class>".
Ref<ICrashReportingPlugin> GetPlugin(std::string_view className);

/// The stand-in's one class.
inline constexpr std::string_view CrashReportingClass = "com.velmora.crashreporting.CrashReportingPlugin";

} // namespace CrashPlugins

} // namespace fizzmere::platform

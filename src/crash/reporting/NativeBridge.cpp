#include "crash/reporting/NativeBridge.h"

#include "core/Error.h"
#include "crash/reporting/LogCategory.h"
#include "foundation/fibers/FiberCtrl.h"
#include "platform/crash_plugin/CrashReportingPlugin.h"
#include "runtime/console/ConsoleCommand.h"

namespace fizzmere::crash::reporting {

using runtime::Log;

namespace {

/// Uses an empty handle, which throws as a null reference does.
Routine FailWithANullReference()
{
    const Ref<Object> missing;
    co_yield NextFrame;
    Log::Info(CrashReportingLogCategory, missing->ToString());
}

} // namespace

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

void ConsoleCommands::ForceCrashNullPointer()
{
    NativeBridgeFactory::CreateNativeBridge()->ForceCrashNullPointer();
}

void ConsoleCommands::ForceCrashThrowException()
{
    NativeBridgeFactory::CreateNativeBridge()->ForceCrashThrowException();
}

void ConsoleCommands::ForceCrashRaiseException()
{
    NativeBridgeFactory::CreateNativeBridge()->ForceCrashRaiseException();
}

void ConsoleCommands::ForceCrashNative()
{
    NativeBridgeFactory::CreateNativeBridge()->ForceCrashNative();
}

void ConsoleCommands::ForceCrashScriptNullReference()
{
    FiberCtrl::Pool().Run(FailWithANullReference(), true);
}

void ConsoleCommands::GetPreferencesAsJson()
{
    Log::Info(CrashReportingLogCategory,
              [] { return NativeBridgeFactory::CreateNativeBridge()->GetPreferencesAsJson(); });
}

void ConsoleCommands::Describe(TypeBuilder<ConsoleCommands>& type)
{
    using runtime::ConsoleCommand;
    type.Name("VelmoraModules.CrashReporting.ConsoleCommands")
        .StaticHolder()
        .Method("ForceCrashNullPointer", &ForceCrashNullPointer,
                ConsoleCommand{"CrashReporting", "[Native_Crash]ForceCrashNullPointer",
                               "Forces a crash by causing a null pointer"})
        .Method("ForceCrashThrowException", &ForceCrashThrowException,
                ConsoleCommand{"CrashReporting", "[Native_Crash]ForceCrashThrowException",
                               "Forces a crash by throwing an exception"})
        .Method("ForceCrashRaiseException", &ForceCrashRaiseException,
                ConsoleCommand{"CrashReporting", "[Native_Crash]ForceCrashRaiseException",
                               "Forces a crash by raising an exception"})
        .Method("ForceCrashNative", &ForceCrashNative,
                ConsoleCommand{"CrashReporting", "[Native_Crash]ForceCrashNative",
                               "Forces a crash by calling a native method"})
        .Method("ForceCrashScriptNullReference", &ForceCrashScriptNullReference,
                ConsoleCommand{"CrashReporting", "[Engine_Script_Crash]ForceCrashScriptNullReference",
                               "Forces a engine script crash"})
        .Method("GetPreferencesAsJson", &GetPreferencesAsJson,
                ConsoleCommand{"CrashReporting", "GetPreferencesAsJson", "Gets preferences as json"});
}

} // namespace fizzmere::crash::reporting

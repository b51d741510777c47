#include "crash/reporting/ConsoleCommands.h"

#include "crash/reporting/LogCategory.h"
#include "crash/reporting/NativeBridge.h"
#include "foundation/fibers/FiberCtrl.h"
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

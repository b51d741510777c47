#pragma once

#include "core/types/TypeBuilder.h"

namespace fizzmere::crash::reporting {

/// The developer console's commands for checking that crashes reach the crash reporter.
class ConsoleCommands
{
public:
    static void ForceCrashNullPointer();
    static void ForceCrashThrowException();
    static void ForceCrashRaiseException();
    static void ForceCrashNative();

    /// Fails inside a routine, as game code fails, so that the crash procedure runs.
    static void ForceCrashScriptNullReference();
    static void GetPreferencesAsJson();

    static void Describe(TypeBuilder<ConsoleCommands>& type);
};

} // namespace fizzmere::crash::reporting

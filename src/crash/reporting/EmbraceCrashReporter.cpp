/*
 * Joins two sources about the previous run, the crash SDK's verdict and the stored script-crash
 * flag, and keeps no copy of either answer.
 */
#include "crash/reporting/EmbraceCrashReporter.h"

#include "crash/reporting/CrashRepository.h"
#include "crash/reporting/EmbraceWrapper.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "runtime/system_info/SystemInfo.h"

namespace fizzmere::crash::reporting {

EmbraceCrashReporter::EmbraceCrashReporter(Ref<IEmbrace> embrace, Ref<ICrashRepository> crashRepository)
    : embrace(std::move(embrace)), crashRepository(std::move(crashRepository))
{}

void EmbraceCrashReporter::InitializeSDK()
{
    embrace->StartSdk();
}

// Needs the system info and the life-cycle events, so it is a step apart from InitializeSDK, which
// needs neither and can run sooner.
void EmbraceCrashReporter::Configure(Ref<runtime::ISystemInfo> systemInfo,
                                     Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
{
    embrace->SetUserIdentifier(systemInfo->GetDeviceId());
    applicationLifeCycleEvents->BootCompleted.Subscribe(this, &EmbraceCrashReporter::OnBootCompleted);
}

void EmbraceCrashReporter::OnBootCompleted()
{
    embrace->SetBootCompleted();
}

bool EmbraceCrashReporter::DidCrashInLastSession()
{
    // Either source is enough. The stored flag is read only when the SDK reports no native crash.
    return NativeCrashLastSession() || EngineScriptCrashLastSession();
}

bool EmbraceCrashReporter::NativeCrashLastSession()
{
    return embrace->DidCrashInLastSession();
}

bool EmbraceCrashReporter::EngineScriptCrashLastSession()
{
    return crashRepository->DidCrashInLastSession();
}

} // namespace fizzmere::crash::reporting

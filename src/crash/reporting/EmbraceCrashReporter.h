#pragma once

#include "core/object/Ref.h"

// Tells the game whether its previous run crashed, from the crash reporter and the game's own record.

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
}

namespace fizzmere::runtime {
class ISystemInfo;
}

namespace fizzmere::crash::reporting {

class IEmbrace;
class ICrashRepository;

/// Whether the previous run of the game crashed. The answer holds for the whole run.
class ICrashReporter : public virtual Object
{
public:
    virtual bool DidCrashInLastSession() = 0;
};

/// A native crash as the crash reporter saw it, or a script crash as the game recorded it.
class EmbraceCrashReporter : public ICrashReporter
{
public:
    EmbraceCrashReporter(Ref<IEmbrace> embrace, Ref<ICrashRepository> crashRepository);

    void InitializeSDK();

    /// Names the device in the reports and ends the start-up measurement when the boot completes.
    void Configure(Ref<runtime::ISystemInfo> systemInfo,
                   Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    bool DidCrashInLastSession() override;
    bool NativeCrashLastSession();
    bool EngineScriptCrashLastSession();

private:
    void OnBootCompleted();

    Ref<IEmbrace> embrace;
    Ref<ICrashRepository> crashRepository;
};

} // namespace fizzmere::crash::reporting

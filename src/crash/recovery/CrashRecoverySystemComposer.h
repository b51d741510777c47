#pragma once

#include "crash/recovery/CrashRecoveryRecords.h"
#include "crash/recovery/PatchDownloader.h"

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
class SystemBuilder;
} // namespace fizzmere::foundation

namespace fizzmere::runtime {
class ISystemInfo;
}

namespace fizzmere::crash::recovery {

class ICrashRecoveryEvents;
class ICrashService;

/// Crash recovery as the rest of the game sees it.
class ICrashRecoveryApi : public virtual Object
{
public:
    /// Holds the events back until the boot has completed.
    virtual Ref<ICrashRecoveryEvents> BootSafeEvents() const = 0;

    /// Passes the events on at once, on whatever thread raised them.
    virtual Ref<ICrashRecoveryEvents> DirectEvents() const = 0;

    /// Applies the stored patch, or after a crash the server's current one. Main thread, before the boot.
    virtual void PreBootExecute() = 0;
};

class PatchService;

class CrashRecoveryApi : public ICrashRecoveryApi
{
public:
    CrashRecoveryApi(Ref<PatchService> patchService, Ref<ICrashRecoveryEvents> directEvents,
                     Ref<ICrashRecoveryEvents> bootSafeEvents);

    Ref<ICrashRecoveryEvents> BootSafeEvents() const override { return bootSafeEvents; }
    Ref<ICrashRecoveryEvents> DirectEvents() const override { return directEvents; }
    void PreBootExecute() override;

private:
    Ref<PatchService> patchService;
    Ref<ICrashRecoveryEvents> directEvents;
    Ref<ICrashRecoveryEvents> bootSafeEvents;
};

/// Crash recovery is built twice over: once before anything else of the game exists, by PreBootBuild, and once in
/// the boot, where the composer starts the later checks for new patches and hands the module to other builders.
/// Nothing of it is ever torn down.
class CrashRecoverySystemComposer : public Object
{
public:
    /// Once a process, from the game's boot, before the boot's builders run.
    static Ref<ICrashRecoveryApi> PreBootBuild(Ref<ICrashService> crashService, Ref<runtime::ISystemInfo> systemInfo);

    /// Checks for a new patch when the boot completes and on every return to the foreground.
    explicit CrashRecoverySystemComposer(Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    /// What the pre-boot build made.
    Ref<ICrashRecoveryApi> CrashRecoveryApi() const;

    /// Publishes the ICrashRecoveryApi of the pre-boot build.
    static foundation::SystemBuilder Builder();
};

} // namespace fizzmere::crash::recovery

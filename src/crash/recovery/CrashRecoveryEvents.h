#pragma once

#include "crash/recovery/CrashRecoveryRecords.h"

#include <deque>
#include <functional>
#include <mutex>

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
}

namespace fizzmere::crash::recovery {

class IPatchApplier;
class IPatchDownloader;
class IPatchRepository;
class PreBootCommand;
class PostBootCommand;

// Every event of crash recovery, in order, with its record. The first four may come from a worker thread.
#define FIZZMERE_CRASH_RECOVERY_EVENTS(X)                                                                              \
    X(OnAssetBundleDownloadStartedNotMainTread, DownloadStarted)                                                       \
    X(OnAssetBundleDownloadCompletedNotMainTread, DownloadCompleted)                                                   \
    X(OnAssetBundleDownloadCompletedNoPatchAvailableNotMainTread, DownloadCompleted)                                   \
    X(OnAssetBundleDownloadFailedNotMainTread, DownloadFailed)                                                         \
    X(OnHashDownloadStarted, DownloadStarted)                                                                          \
    X(OnHashDownloadCompleted, DownloadCompleted)                                                                      \
    X(OnHashDownloadCompletedNoPatchAvailable, DownloadCompleted)                                                      \
    X(OnHashDownloadFailed, DownloadFailed)                                                                            \
    X(OnPatchFailed, PatchFailed)                                                                                      \
    X(OnPatchSuccess, PatchSuccess)                                                                                    \
    X(OnPatchRollbackFailed, PatchRollbackFailed)                                                                      \
    X(OnPatchRollbackSuccess)                                                                                          \
    X(OnPatchSaved, PatchSaved)                                                                                        \
    X(OnPatchDeleted, PatchDeleted)                                                                                    \
    X(OnPreBootExecutionStarted)                                                                                       \
    X(OnPreBootExecutionEnded)                                                                                         \
    X(OnPostBootExecutionStarted)                                                                                      \
    X(OnPostBootExecutionEnded)

/// All that crash recovery does, as events. Subscribing is safe from any thread.
class ICrashRecoveryEvents : public virtual Object
{
public:
#define FIZZMERE_DECLARE_EVENT(Name, ...) RecoveryEvent<__VA_ARGS__> Name;
    FIZZMERE_CRASH_RECOVERY_EVENTS(FIZZMERE_DECLARE_EVENT)
#undef FIZZMERE_DECLARE_EVENT
};

/// Passes each event on at once, on the thread that raised it: for listeners that exist before the boot.
class DirectEvents : public ICrashRecoveryEvents
{
public:
    DirectEvents(Ref<IPatchApplier> applier, Ref<IPatchDownloader> downloader, Ref<IPatchRepository> repository,
                 Ref<PreBootCommand> preBootCommand, Ref<PostBootCommand> postBootCommand);
};

/// Holds every event back until the boot has completed, then delivers them in order, and from then on passes them
/// on at once: for listeners that need the booted game.
class BootSafeEvents : public ICrashRecoveryEvents
{
public:
    using Delivery = std::function<void()>;

    explicit BootSafeEvents(Ref<ICrashRecoveryEvents> directEvents);

    void Initialize(Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents);
    void HandleEvent(Delivery delivery);
    void LogQueuedEvents();

private:
    Ref<ICrashRecoveryEvents> directEvents;
    std::mutex mutex;
    std::deque<Delivery> eventQueue;
    bool bootCompleted = false;
};

/// Writes what went wrong, and what was downloaded and applied, to the game's log.
class ApiEventsVelmoraLogger : public Object
{
public:
    explicit ApiEventsVelmoraLogger(Ref<ICrashRecoveryEvents> events);

private:
    Ref<ICrashRecoveryEvents> events;
};

} // namespace fizzmere::crash::recovery

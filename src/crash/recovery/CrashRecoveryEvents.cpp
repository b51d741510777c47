/*
 * Carries the events of crash recovery from the objects that raise them to the listeners.
 * DirectEvents relays each one at once on the raising thread, and BootSafeEvents subscribes to
 * those relays and queues what arrives until the boot has completed. ApiEventsVelmoraLogger turns
 * a selection of them into log lines. The queue and the boot flag share a mutex, because some
 * events may come from a worker thread.
 */
#include "crash/recovery/CrashRecoveryEvents.h"

#include "crash/recovery/PatchApplier.h"
#include "crash/recovery/PatchDownloader.h"
#include "crash/recovery/PatchService.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"

namespace fizzmere::crash::recovery {

using runtime::Level;
using runtime::Log;

namespace {

// Both events must carry the same argument types, or the template does not compile. The handler
// holds a plain reference to the target, which must therefore outlive the source's subscription.
template <class... Args>
void Forward(RecoveryEvent<Args...>& from, RecoveryEvent<Args...>& to)
{
    from.Subscribe([&to](const Args&... args) { to.Raise(args...); });
}

// The handler keeps a view of the message, not a copy, so callers must pass text that lasts as
// long as the subscription, such as a literal.
template <class Record>
void LogRecord(RecoveryEvent<Record>& event, Level level, std::string_view message)
{
    event.Subscribe([level, message](const Record& record) {
        Log::Write(level, CrashRecoveryLogCategory, [&] { return std::string(message) + RecordText(record); });
    });
}

} // namespace

// The relays live as long as the process, as do the objects they listen to.
DirectEvents::DirectEvents(Ref<IPatchApplier> applier, Ref<IPatchDownloader> downloader,
                           Ref<IPatchRepository> repository, Ref<PreBootCommand> preBootCommand,
                           Ref<PostBootCommand> postBootCommand)
{
    Forward(downloader->AssetBundleDownloadStarted, OnAssetBundleDownloadStartedNotMainTread);
    Forward(downloader->AssetBundleDownloadCompleted, OnAssetBundleDownloadCompletedNotMainTread);
    Forward(downloader->AssetBundleDownloadCompletedNoPatchAvailable,
            OnAssetBundleDownloadCompletedNoPatchAvailableNotMainTread);
    Forward(downloader->AssetBundleDownloadFailed, OnAssetBundleDownloadFailedNotMainTread);
    Forward(downloader->HashDownloadStarted, OnHashDownloadStarted);
    Forward(downloader->HashDownloadCompleted, OnHashDownloadCompleted);
    Forward(downloader->HashDownloadCompletedNoPatchAvailable, OnHashDownloadCompletedNoPatchAvailable);
    Forward(downloader->HashDownloadFailed, OnHashDownloadFailed);
    Forward(applier->PatchFailed, OnPatchFailed);
    Forward(applier->PatchSuccess, OnPatchSuccess);
    Forward(applier->PatchRollbackFailed, OnPatchRollbackFailed);
    Forward(applier->PatchRollbackSuccess, OnPatchRollbackSuccess);
    Forward(repository->OnPatchSaved, OnPatchSaved);
    Forward(repository->OnPatchDeleted, OnPatchDeleted);
    Forward(preBootCommand->ExecutionStarted, OnPreBootExecutionStarted);
    Forward(preBootCommand->ExecutionEnded, OnPreBootExecutionEnded);
    Forward(postBootCommand->ExecutionStarted, OnPostBootExecutionStarted);
    Forward(postBootCommand->ExecutionEnded, OnPostBootExecutionEnded);
}

BootSafeEvents::BootSafeEvents(Ref<ICrashRecoveryEvents> directEvents) : directEvents(std::move(directEvents))
{
// Subscribes once for each event in the list. The arguments are captured by value because a queued
// delivery runs after the original Raise has returned and its references are gone. Inside the
// lambda, Name is this object's own event, not the one of directEvents.
#define FIZZMERE_HOLD_BACK(Name, ...)                                                                                  \
    this->directEvents->Name.Subscribe(                                                                                \
        [this](const auto&... args) { HandleEvent([this, args...] { Name.Raise(args...); }); });
    FIZZMERE_CRASH_RECOVERY_EVENTS(FIZZMERE_HOLD_BACK)
#undef FIZZMERE_HOLD_BACK
}

void BootSafeEvents::Initialize(Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
{
    applicationLifeCycleEvents->BootCompleted.Subscribe(this, &BootSafeEvents::LogQueuedEvents);
}

// Queues the delivery before the end of the boot and runs it on the calling thread afterwards.
void BootSafeEvents::HandleEvent(Delivery delivery)
{
    {
        const std::lock_guard lock(mutex);
        if (!bootCompleted)
            return eventQueue.push_back(std::move(delivery));
    }
    // Run after the lock is released: a listener that raises another event comes back here, and
    // the mutex is not recursive.
    delivery();
}

// Runs when the boot completes. The flag is set first, so nothing joins the queue any more and the
// loop must end. With two deliveries queued, it runs one on each of the first two passes and
// returns on the third.
void BootSafeEvents::LogQueuedEvents()
{
    {
        const std::lock_guard lock(mutex);
        bootCompleted = true;
    }
    for (;;)
    {
        Delivery next;
        {
            const std::lock_guard lock(mutex);
            if (eventQueue.empty())
                return;
            // Taken out under the lock but called without it, for the same reason as in
            // HandleEvent.
            next = std::move(eventQueue.front());
            eventQueue.pop_front();
        }
        next();
    }
}

ApiEventsVelmoraLogger::ApiEventsVelmoraLogger(Ref<ICrashRecoveryEvents> events) : events(std::move(events))
{
    LogRecord(this->events->OnAssetBundleDownloadStartedNotMainTread, Level::Info, "Patch download started: ");
    LogRecord(this->events->OnAssetBundleDownloadCompletedNotMainTread, Level::Info, "Patch download completed: ");
    LogRecord(this->events->OnAssetBundleDownloadCompletedNoPatchAvailableNotMainTread, Level::Info,
              "Patch download completed, no patch available: ");
    LogRecord(this->events->OnAssetBundleDownloadFailedNotMainTread, Level::Error, "Patch download failed: ");
    LogRecord(this->events->OnPatchFailed, Level::Error, "Patch failed: ");
    LogRecord(this->events->OnPatchSuccess, Level::Info, "Patch success: ");
    LogRecord(this->events->OnPatchRollbackFailed, Level::Error, "Patch rollback failed: ");
    // This event has no record, so LogRecord, which needs one, cannot take it.
    this->events->OnPatchRollbackSuccess.Subscribe(
        [] { Log::Info(CrashRecoveryLogCategory, "Patch rollback success"); });
}

} // namespace fizzmere::crash::recovery

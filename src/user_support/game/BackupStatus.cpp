/*
 * Carries the outcome of a restored backup across a restart of the game and reports it to
 * analytics and the backend. StoreStatus saves a success or a failure with its message; when a
 * boot completes, SubmitStatus loads that record, logs an event and runs one cloud request on a
 * pooled fiber. The record is the only link between the two steps. It is deleted only once the
 * backend's response is valid, so its presence marks a report that is still due. The last part
 * describes the types, their JSON keys and their event names to the type registry.
 */
#include "user_support/game/BackupStatus.h"

#include "analytics/client/ClientErrorEvent.h"
#include "analytics/client/IAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/fibers/FiberCtrl.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "user_support/core/CloudRequests.h"

namespace fizzmere::user_support {

using StatusFlag = BackupRestoreStatus::StatusFlag;

std::string StatusFlagName(StatusFlag status)
{
    switch (status)
    {
    case StatusFlag::Success: return "Success";
    case StatusFlag::Failed: return "Failed";
    case StatusFlag::Default: break;
    }
    // A value outside the enum, such as 7, matches no case and also ends up as "Default", so the
    // function returns a name for whatever it is given.
    return "Default";
}

BackupRequests::BackupRequests(Ref<ICloudRequestFactory> requestFactory) : requestFactory(std::move(requestFactory)) {}

// The parameters are taken by value because the routine is suspended while the request runs, and
// references to the caller's arguments could be gone by then.
Routine BackupRequests::BackupApplied(Ref<Message> message, std::function<void()> onSuccess,
                                      std::function<void()> onError)
{
    const auto request = requestFactory->Create<ApplyBackupCloudRequest>();
    request->Message = std::move(message);
    co_yield ProcessRequest(request, std::move(onSuccess), std::move(onError));
}

Routine BackupRequests::BackupDismissed(Ref<Message> message, std::function<void()> onSuccess,
                                        std::function<void()> onError)
{
    const auto request = requestFactory->Create<DismissBackupCloudRequest>();
    request->Message = std::move(message);
    co_yield ProcessRequest(request, std::move(onSuccess), std::move(onError));
}

// Runs the request to its end before the response is judged, then calls at most one callback:
// onSuccess for a valid response, onError for any other.
Routine BackupRequests::ProcessRequest(Ref<ICloudRequest> request, std::function<void()> onSuccess,
                                       std::function<void()> onError)
{
    co_yield request->Execute();
    // Binds to the chosen parameter without a copy. An empty function is skipped below because
    // calling it would throw.
    const auto& done = request->IsValid(request->GetResponse()) ? onSuccess : onError;
    if (done)
        done();
}

BackupStatusLogger::BackupStatusLogger(Ref<runtime::ILocalStorageObject<BackupRestoreStatus>> persistedStatusStorage,
                                       Ref<IBackupRequests> backupRequests, Ref<analytics::IAnalytics> analytics,
                                       Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : persistedStatusStorage(std::move(persistedStatusStorage)),
      backupRequests(std::move(backupRequests)),
      analytics(std::move(analytics))
{
    // Only this subscription needs the life cycle events, so no member keeps them.
    applicationLifeCycleEvents->BootCompleted.Subscribe(this,
                                                        &BackupStatusLogger::ApplicationLifeCycleEventsOnBootCompleted);
}

// Static because the constructor takes the storage, which therefore has to exist before the logger
// does.
Ref<runtime::ILocalStorageObject<BackupRestoreStatus>> BackupStatusLogger::CreateStorage()
{
    return runtime::SignedRecord<BackupRestoreStatus>("UserSupport", "BackupRestoreStatus");
}

void BackupStatusLogger::StoreStatus(bool success, Ref<Message> message)
{
    // Saved before the event is logged, so the record does not depend on the analytics call. A
    // null message is stored too, but SubmitStatus passes over such a record.
    persistedStatusStorage->Save({success ? StatusFlag::Success : StatusFlag::Failed, std::move(message)});
    if (!success)
        analytics->LogEvent(analytics::ClientErrorEvent("UserSupport.ApplyBackupFailed"));
}

BackupRestoreStatus BackupStatusLogger::GetStoredStatus()
{
    return persistedStatusStorage->Load();
}

// A stored Failed with a message logs an event with the status "Failed" and then runs
// BackupDismissed; Success logs "Success" and runs BackupApplied. Since the record outlives a
// failed request, the event is logged again with each new attempt and so counts attempts, not
// backups.
void BackupStatusLogger::SubmitStatus()
{
    const BackupRestoreStatus status = GetStoredStatus();
    if (IsDefaultOrNull(status))
        return;
    SendStatusAnalyticsEvent(status);
    if (status.Status == StatusFlag::Failed)
        RunStatusFailedRequest(status);
    else
        RunStatusSuccessRequest(status);
}

// Either condition means that there is nothing to report: Default is what a fresh
// BackupRestoreStatus holds, and without a message neither the event nor the request could say
// which backup is meant.
bool BackupStatusLogger::IsDefaultOrNull(const BackupRestoreStatus& status)
{
    return status.Status == StatusFlag::Default || !status.Message;
}

void BackupStatusLogger::SendStatusAnalyticsEvent(const BackupRestoreStatus& status)
{
    // The event takes the message by reference, so a null one must not be dereferenced here.
    // SubmitStatus has already ruled that out; the test keeps the method usable without it.
    if (status.Message)
        analytics->LogEvent(BackupStatusRequestSentEvent(status.Status, *status.Message));
}

void BackupStatusLogger::RunStatusSuccessRequest(const BackupRestoreStatus& status)
{
    // Each lambda holds a Ref to the logger, which keeps it alive until the request has ended. The
    // message is passed by value, since status refers to a local of SubmitStatus that may be gone
    // while the fiber still runs.
    FiberCtrl::Pool().Run(backupRequests->BackupApplied(
        status.Message, [self = Ref(this)] { self->OnSubmitSuccess(); },
        [self = Ref(this)] { self->OnSubmitError(); }));
}

void BackupStatusLogger::RunStatusFailedRequest(const BackupRestoreStatus& status)
{
    // The backend hears of a failed restore as a dismissed backup; it gets no separate word for
    // the failure.
    FiberCtrl::Pool().Run(backupRequests->BackupDismissed(
        status.Message, [self = Ref(this)] { self->OnSubmitSuccess(); },
        [self = Ref(this)] { self->OnSubmitError(); }));
}

void BackupStatusLogger::OnSubmitSuccess()
{
    // Without this the same outcome would be reported again at the next boot.
    persistedStatusStorage->Delete();
}

BackupAnalyticsEventBase::BackupAnalyticsEventBase(const Message& message)
{
    MessageId = message.Id;
    // A message without a backup gives an empty string, so the parameter is set in either case.
    LastModified = message.Backup ? message.Backup->LastModifiedAsString : std::string();
}

BackupStatusRequestSentEvent::BackupStatusRequestSentEvent(StatusFlag status, const Message& message)
    : BackupAnalyticsEventBase(message)
{
    Status = StatusFlagName(status);
}

void RegisterBackupStatusTypes(TypeModule& module)
{
    using analytics::EventAttribute;
    using analytics::EventDescriptionAttribute;
    using analytics::EventPropertyDescriptionAttribute;

    // The names stand in the order of the enum's values 0, 1 and 2; keep the two in step.
    module.Add<StatusFlag>("VelmoraModules.UserSupport.BackupRestoreStatus+StatusFlag")
        .Names({"Default", "Success", "Failed"});
    module.Add<BackupRestoreStatus>("VelmoraModules.UserSupport.BackupRestoreStatus")
        .Json("status", &BackupRestoreStatus::Status)
        .Json("message", &BackupRestoreStatus::Message);

    module.Add<BackupAnalyticsEventBase>("VelmoraModules.UserSupport.Analytics.BackupAnalyticsEventBase")
        .Field("MessageId", &BackupAnalyticsEventBase::MessageId,
               EventPropertyDescriptionAttribute{"The id of the message that carried the backup."})
        .Field("LastModified", &BackupAnalyticsEventBase::LastModified,
               EventPropertyDescriptionAttribute{"The 'lastModified' property of the backup in the message."});
    // This event and the next add no fields of their own; both get the message id and the
    // modification text from the base registered above.
    module.Add<BackupAppliedEvent>("VelmoraModules.UserSupport.Analytics.BackupAppliedEvent")
        .Base<BackupAnalyticsEventBase>()
        .Attributes(EventAttribute{"userSupportBackupApplied"},
                    EventDescriptionAttribute{"Sent when the sent backup was applied by the user."});
    module.Add<BackupDismissedEvent>("VelmoraModules.UserSupport.Analytics.BackupDismissedEvent")
        .Base<BackupAnalyticsEventBase>()
        .Attributes(EventAttribute{"userSupportBackupDismissed"},
                    EventDescriptionAttribute{"Sent when the sent backup was dismissed by the user."});
    module.Add<BackupStatusRequestSentEvent>("VelmoraModules.UserSupport.Analytics.BackupStatusRequestSentEvent")
        .Base<BackupAnalyticsEventBase>()
        .Attributes(EventAttribute{"userSupportBackupStatusRequestSent"},
                    EventDescriptionAttribute{
                        "When a backup is applied we reboot the game, and send this subsequently when reboot is "
                        "complete. This is the point in time where we notify the server about applying the backup."})
        .Field("Status", &BackupStatusRequestSentEvent::Status,
               EventPropertyDescriptionAttribute{
                   "The status of applying of the backup, can by either 'Success' or 'Failed'."});
}

} // namespace fizzmere::user_support

#pragma once

#include "analytics/client/EventContract.h"
#include "core/routine/Routine.h"
#include "user_support/core/Message.h"

#include <functional>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
}

namespace fizzmere::runtime {
template <class T>
class ILocalStorageObject;
}

namespace fizzmere::user_support {

class ICloudRequest;
class ICloudRequestFactory;

/// How the last restore of a backup went, kept until the backend has been told.
struct BackupRestoreStatus
{
    enum class StatusFlag
    {
        Default = 0,
        Success = 1,
        Failed = 2,
    };

    StatusFlag Status = StatusFlag::Default;

    /// The message that carried the backup; may be none.
    Ref<user_support::Message> Message;
};

/// "Success", "Failed" or "Default".
std::string StatusFlagName(BackupRestoreStatus::StatusFlag status);

/// Tells the backend what became of an offered backup.
class IBackupRequests : public virtual Object
{
public:
    virtual Routine BackupApplied(Ref<Message> message, std::function<void()> onSuccess,
                                  std::function<void()> onError) = 0;
    virtual Routine BackupDismissed(Ref<Message> message, std::function<void()> onSuccess,
                                    std::function<void()> onError) = 0;
};

class BackupRequests : public IBackupRequests
{
public:
    explicit BackupRequests(Ref<ICloudRequestFactory> requestFactory);

    Routine BackupApplied(Ref<Message> message, std::function<void()> onSuccess,
                          std::function<void()> onError) override;
    Routine BackupDismissed(Ref<Message> message, std::function<void()> onSuccess,
                            std::function<void()> onError) override;

private:
    Routine ProcessRequest(Ref<ICloudRequest> request, std::function<void()> onSuccess, std::function<void()> onError);

    Ref<ICloudRequestFactory> requestFactory;
};

/// Records the outcome of a restore before the game quits, and reports it once the next run has booted. A report
/// that fails is made again at every later start.
class IBackupStatusLogger : public virtual Object
{
public:
    virtual void StoreStatus(bool success, Ref<Message> message) = 0;
    virtual BackupRestoreStatus GetStoredStatus() = 0;
    virtual void SubmitStatus() = 0;
};

class BackupStatusLogger : public IBackupStatusLogger
{
public:
    BackupStatusLogger(Ref<runtime::ILocalStorageObject<BackupRestoreStatus>> persistedStatusStorage,
                       Ref<IBackupRequests> backupRequests, Ref<analytics::IAnalytics> analytics,
                       Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    /// A failure also logs "UserSupport.ApplyBackupFailed".
    void StoreStatus(bool success, Ref<Message> message) override;
    BackupRestoreStatus GetStoredStatus() override;
    void SubmitStatus() override;

    /// The signed record "UserSupport" "BackupRestoreStatus".
    static Ref<runtime::ILocalStorageObject<BackupRestoreStatus>> CreateStorage();

private:
    static bool IsDefaultOrNull(const BackupRestoreStatus& status);
    void SendStatusAnalyticsEvent(const BackupRestoreStatus& status);
    void RunStatusSuccessRequest(const BackupRestoreStatus& status);
    void RunStatusFailedRequest(const BackupRestoreStatus& status);
    void OnSubmitSuccess();
    void OnSubmitError() {}
    void ApplicationLifeCycleEventsOnBootCompleted() { SubmitStatus(); }

    Ref<runtime::ILocalStorageObject<BackupRestoreStatus>> persistedStatusStorage;
    Ref<IBackupRequests> backupRequests;
    Ref<analytics::IAnalytics> analytics;
};

struct BackupAnalyticsEventBase
{
    explicit BackupAnalyticsEventBase(const Message& message);

    analytics::RequiredParam<std::string> MessageId;
    analytics::RequiredParam<std::string> LastModified;
};

struct BackupAppliedEvent : BackupAnalyticsEventBase
{
    using BackupAnalyticsEventBase::BackupAnalyticsEventBase;
};

struct BackupDismissedEvent : BackupAnalyticsEventBase
{
    using BackupAnalyticsEventBase::BackupAnalyticsEventBase;
};

struct BackupStatusRequestSentEvent : BackupAnalyticsEventBase
{
    BackupStatusRequestSentEvent(BackupRestoreStatus::StatusFlag status, const Message& message);

    analytics::RequiredParam<std::string> Status;
};

void RegisterBackupStatusTypes(TypeModule& module);

} // namespace fizzmere::user_support

/*
 * Reports crash recovery to the crash reporter through two listeners on the direct events: one
 * writes a log message for each event, the other keeps the session's patch name and id up to date.
 * PreBootBuild makes both and stores them in globals, since their handlers hold bare pointers to
 * them. It has to run before the first event of interest, because the direct events are not queued
 * for late subscribers.
 */
#include "crash/recovery/CrashRecoveryForEmbrace.h"

#include "crash/recovery/CrashRecoveryEvents.h"
#include "crash/recovery/CrashRecoverySystemComposer.h"

namespace fizzmere::crash::recovery {

using reporting::MessageType;

namespace {

// Made once, before the boot, and kept for the process.
Ref<CrashRecoveryLogToEmbrace> logToEmbrace;
Ref<CrashRecoverySessionProperties> sessionProperties;

// The handler copies the log pointer and the message view, so both must outlast the subscription;
// the messages passed below are literals. The field list lives only for the call, which is enough
// because LogMessage turns it into a payload map before handing it on.
template <class Record>
void LogEach(RecoveryEvent<Record>& event, const CrashRecoveryLogToEmbrace* log, std::string_view message,
             MessageType level)
{
    event.Subscribe([=](const Record& record) {
        const std::vector<RecordField> fields = record.Fields();
        log->LogMessage(message, level, &fields);
    });
}

// Chosen for events without a record; LogMessage then gets a null field list and sends an empty
// payload.
void LogEach(RecoveryEvent<>& event, const CrashRecoveryLogToEmbrace* log, std::string_view message, MessageType level)
{
    event.Subscribe([=] { log->LogMessage(message, level); });
}

} // namespace

void CrashRecoveryForEmbrace::PreBootBuild(Ref<ICrashRecoveryApi> api, Ref<reporting::IEmbrace> embrace)
{
    logToEmbrace = New<CrashRecoveryLogToEmbrace>(api, embrace);
    sessionProperties = New<CrashRecoverySessionProperties>(api, embrace);
}

CrashRecoveryLogToEmbrace::CrashRecoveryLogToEmbrace(Ref<ICrashRecoveryApi> api, Ref<reporting::IEmbrace> embrace)
    : embrace(std::move(embrace))
{
    // Direct rather than boot-safe events, so that steps before the end of the boot are logged as
    // they happen, on the thread that raised them.
    ICrashRecoveryEvents& events = *api->DirectEvents();
    LogEach(events.OnPreBootExecutionStarted, this, "Pre boot execution started", MessageType::Info);
    LogEach(events.OnPreBootExecutionEnded, this, "Pre boot execution ended", MessageType::Info);
    LogEach(events.OnPostBootExecutionStarted, this, "Post boot execution started", MessageType::Info);
    LogEach(events.OnPostBootExecutionEnded, this, "Post boot execution ended", MessageType::Info);
    LogEach(events.OnAssetBundleDownloadStartedNotMainTread, this, "AssetBundle download started", MessageType::Info);
    // A failed download is a warning here, as is a failed hash download below; only a failed patch
    // or rollback counts as an error.
    LogEach(events.OnAssetBundleDownloadFailedNotMainTread, this, "AssetBundle download failed", MessageType::Warning);
    LogEach(events.OnAssetBundleDownloadCompletedNotMainTread, this, "AssetBundle download completed",
            MessageType::Info);
    LogEach(events.OnAssetBundleDownloadCompletedNoPatchAvailableNotMainTread, this,
            "AssetBundle download completed, no patch available", MessageType::Info);
    LogEach(events.OnHashDownloadStarted, this, "Hash download started", MessageType::Info);
    LogEach(events.OnHashDownloadFailed, this, "Hash download failed", MessageType::Warning);
    LogEach(events.OnHashDownloadCompleted, this, "Hash download completed", MessageType::Info);
    LogEach(events.OnHashDownloadCompletedNoPatchAvailable, this, "Hash download completed, no patch available",
            MessageType::Info);
    LogEach(events.OnPatchFailed, this, "Patch failed", MessageType::Error);
    LogEach(events.OnPatchSuccess, this, "Patch succeeded", MessageType::Info);
    LogEach(events.OnPatchRollbackFailed, this, "Patch rollback failed", MessageType::Error);
    LogEach(events.OnPatchRollbackSuccess, this, "Patch rollback success", MessageType::Info);
    LogEach(events.OnPatchDeleted, this, "Patch deleted", MessageType::Info);
    LogEach(events.OnPatchSaved, this, "Patch saved", MessageType::Info);
}

void CrashRecoveryLogToEmbrace::LogMessage(std::string_view message, MessageType messageType,
                                           const std::vector<RecordField>* record) const
{
    try
    {
        // A saved patch is sent as "[CrashRecovery] Patch saved". The text and the payload are
        // built inside the try, so a failure there is swallowed too.
        embrace->LogMessage(std::string(TAG) + " " + std::string(message), messageType, GetPayload(record));
    }
    catch (...)
    {
        // A crash reporter that fails must never disturb crash recovery.
    }
}

// A field without a value still gets an entry, with empty text: a PatchSaved with neither id nor
// name gives PatchId and PatchName, both empty. Should two fields share a name, emplace keeps the
// first.
std::map<std::string, std::string> CrashRecoveryLogToEmbrace::GetPayload(const std::vector<RecordField>* record)
{
    std::map<std::string, std::string> payload;
    if (record)
        for (const RecordField& field : *record)
            payload.emplace(field.name, field.text.value_or(""));
    return payload;
}

CrashRecoverySessionProperties::CrashRecoverySessionProperties(Ref<ICrashRecoveryApi> api,
                                                               Ref<reporting::IEmbrace> embrace)
    : embrace(std::move(embrace))
{
    // Set before any event arrives, so the session shows "No Patch" for both properties until a
    // patch succeeds.
    Show(NO_PATCH, NO_PATCH);
    ICrashRecoveryEvents& events = *api->DirectEvents();
    // A success without a name or an id shows empty text, which stays distinct from "No Patch".
    events.OnPatchSuccess.Subscribe(
        [this](const PatchSuccess& record) { Show(record.patchName.value_or(""), record.patchId.value_or("")); });
    // Only a rollback resets the properties. A deletion does not, as it removes the stored patch
    // and leaves the applied one in place.
    events.OnPatchRollbackSuccess.Subscribe([this] { Show(NO_PATCH, NO_PATCH); });
}

void CrashRecoverySessionProperties::Show(std::string_view name, std::string_view id) const
{
    embrace->SetSessionProperty(std::string(CURRENT_PATCH), std::string(name));
    embrace->SetSessionProperty(std::string(CURRENT_PATCH_ID), std::string(id));
}

} // namespace fizzmere::crash::recovery

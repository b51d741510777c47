#pragma once

#include "crash/recovery/CrashRecoveryRecords.h"
#include "crash/reporting/EmbraceWrapper.h"

#include <map>

namespace fizzmere::crash::recovery {

class ICrashRecoveryApi;

/// Connects crash recovery to the crash reporter before the first patch is applied.
class CrashRecoveryForEmbrace
{
public:
    static void PreBootBuild(Ref<ICrashRecoveryApi> api, Ref<reporting::IEmbrace> embrace);
};

/// Writes every step of crash recovery into the crash reporter's log. It never lets an error out.
class CrashRecoveryLogToEmbrace : public Object
{
public:
    static constexpr std::string_view TAG = "[CrashRecovery]";

    CrashRecoveryLogToEmbrace(Ref<ICrashRecoveryApi> api, Ref<reporting::IEmbrace> embrace);

    /// Any thread.
    void LogMessage(std::string_view message, reporting::MessageType messageType,
                    const std::vector<RecordField>* record = nullptr) const;

    /// One entry a field of the record, by the field's name; none without a record.
    static std::map<std::string, std::string> GetPayload(const std::vector<RecordField>* record);

private:
    Ref<reporting::IEmbrace> embrace;
};

/// Names the patch that is applied in the crash reporter's session: "Current Patch" and "Current Patch Id".
class CrashRecoverySessionProperties : public Object
{
public:
    static constexpr std::string_view CURRENT_PATCH = "Current Patch";
    static constexpr std::string_view CURRENT_PATCH_ID = "Current Patch Id";
    static constexpr std::string_view NO_PATCH = "No Patch";

    CrashRecoverySessionProperties(Ref<ICrashRecoveryApi> api, Ref<reporting::IEmbrace> embrace);

private:
    void Show(std::string_view name, std::string_view id) const;

    Ref<reporting::IEmbrace> embrace;
};

} // namespace fizzmere::crash::recovery

#pragma once

#include "crash/recovery/RecoveryEvent.h"
#include "runtime/logging/Log.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

// What crash recovery reports about each of its steps: small records that never change once made.
namespace fizzmere::crash::recovery {

inline constexpr runtime::Category CrashRecoveryLogCategory{"CrashRecovery"};

/// One field of a record as text; a missing text has no value.
struct RecordField
{
    std::string_view name;
    std::optional<std::string> text;
};

struct DownloadStarted
{
    static constexpr std::string_view Name = "DownloadStarted";
    std::vector<RecordField> Fields() const;
    bool operator==(const DownloadStarted&) const = default;

    std::string platform;
    std::int32_t revision = 0;
};

/// An answer of 200 or 404.
struct DownloadCompleted
{
    static constexpr std::string_view Name = "DownloadCompleted";
    std::vector<RecordField> Fields() const;
    bool operator==(const DownloadCompleted&) const = default;

    std::string platform;
    std::int32_t revision = 0;
};

struct DownloadFailed
{
    static constexpr std::string_view Name = "DownloadFailed";
    std::vector<RecordField> Fields() const;
    bool operator==(const DownloadFailed&) const = default;

    std::string platform;
    std::int32_t revision = 0;

    /// The HTTP status, or -1 when no usable answer came.
    std::int32_t statusCode = 0;

    /// The reason phrase, or what went wrong.
    std::string reason;
};

struct PatchSuccess
{
    static constexpr std::string_view Name = "PatchSuccess";
    std::vector<RecordField> Fields() const;
    bool operator==(const PatchSuccess&) const = default;

    /// The ETag, quotes and all.
    std::optional<std::string> patchId;

    /// The bundle's object name.
    std::optional<std::string> patchName;
};

struct PatchFailed
{
    static constexpr std::string_view Name = "PatchFailed";
    std::vector<RecordField> Fields() const;
    bool operator==(const PatchFailed&) const = default;

    std::exception_ptr exception;
    std::optional<std::string> patchId;
    std::optional<std::string> patchName;
};

struct PatchRollbackFailed
{
    static constexpr std::string_view Name = "PatchRollbackFailed";
    std::vector<RecordField> Fields() const;
    bool operator==(const PatchRollbackFailed&) const = default;

    std::string assembly;
    std::exception_ptr exception;
};

struct PatchSaved
{
    static constexpr std::string_view Name = "PatchSaved";
    std::vector<RecordField> Fields() const;
    bool operator==(const PatchSaved&) const = default;

    std::optional<std::string> patchId;
    std::optional<std::string> patchName;
};

struct PatchDeleted
{
    static constexpr std::string_view Name = "PatchDeleted";
    std::vector<RecordField> Fields() const;
    bool operator==(const PatchDeleted&) const = default;

    std::optional<std::string> patchId;
    std::optional<std::string> patchName;
};

/// "DownloadFailed { Platform = android, Revision = 456, StatusCode = 404, Reason = Not Found }"
template <class Record>
std::string RecordText(const Record& record)
{
    std::string text = std::string(Record::Name) + " { ";
    const std::vector<RecordField> fields = record.Fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::string(fields[i].name) + " = " + fields[i].text.value_or("");
    return text + " }";
}

/// An error's type, message and where it came from.
std::string ErrorText(const std::exception_ptr& error);
std::string ErrorMessage(const std::exception_ptr& error);
std::string ErrorStack(const std::exception_ptr& error);

/// A step of crash recovery that reports its start and its end.
class ICommand : public virtual Object
{
public:
    RecoveryEvent<> ExecutionStarted;
    RecoveryEvent<> ExecutionEnded;
};

} // namespace fizzmere::crash::recovery

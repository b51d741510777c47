/*
 * Turns the records into named text fields for logs and payloads, and exceptions into text. Fields
 * come in a fixed order, which RecordText prints as it stands. Numbers are always written out,
 * while an optional id or name is passed on with its absence intact, so that each consumer decides
 * how to show it.
 */
#include "crash/recovery/CrashRecoveryRecords.h"

#include "core/Error.h"

namespace fizzmere::crash::recovery {

std::vector<RecordField> DownloadStarted::Fields() const
{
    return {{"Platform", platform}, {"Revision", std::to_string(revision)}};
}

std::vector<RecordField> DownloadCompleted::Fields() const
{
    return {{"Platform", platform}, {"Revision", std::to_string(revision)}};
}

std::vector<RecordField> DownloadFailed::Fields() const
{
    return {{"Platform", platform},
            {"Revision", std::to_string(revision)},
            {"StatusCode", std::to_string(statusCode)},
            {"Reason", reason}};
}

std::vector<RecordField> PatchSuccess::Fields() const
{
    return {{"PatchId", patchId}, {"PatchName", patchName}};
}

std::vector<RecordField> PatchFailed::Fields() const
{
    // A null exception gives an empty text here, not a missing one.
    return {{"Exception", ErrorText(exception)}, {"PatchId", patchId}, {"PatchName", patchName}};
}

std::vector<RecordField> PatchRollbackFailed::Fields() const
{
    return {{"Assembly", assembly}, {"Exception", ErrorText(exception)}};
}

std::vector<RecordField> PatchSaved::Fields() const
{
    return {{"PatchId", patchId}, {"PatchName", patchName}};
}

std::vector<RecordField> PatchDeleted::Fields() const
{
    return {{"PatchId", patchId}, {"PatchName", patchName}};
}

namespace {

// Shared by the three functions below. An exception_ptr cannot be inspected directly, so it is
// rethrown and caught by reference. Null gives an empty string, and something not derived from
// std::exception, such as a thrown int, gives the fixed text without calling read.
template <class Read>
std::string Describe(const std::exception_ptr& error, Read read)
{
    if (!error)
        return {};
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& caught)
    {
        return read(caught);
    }
    catch (...)
    {
        return "An unknown error";
    }
}

} // namespace

std::string ErrorText(const std::exception_ptr& error)
{
    return Describe(error, [](const std::exception& caught) { return ToText(caught); });
}

std::string ErrorMessage(const std::exception_ptr& error)
{
    return Describe(error, [](const std::exception& caught) { return std::string(caught.what()); });
}

std::string ErrorStack(const std::exception_ptr& error)
{
    return Describe(error, [](const std::exception& caught) {
        // Only the program's own Error knows its origin; any other std::exception gives an empty
        // string.
        const auto* own = dynamic_cast<const Error*>(&caught);
        return own ? own->Origin() : std::string();
    });
}

} // namespace fizzmere::crash::recovery

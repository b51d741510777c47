#pragma once

#include "core/Error.h"

#include <filesystem>
#include <system_error>

// The error that a failed file operation throws, and the kinds of failure.

namespace fizzmere {

enum class StorageFault
{
    Other,
    FileNotFound,
    FolderNotFound,
    AccessDenied,
    AlreadyExists,
    NoSpace,
};

/// A file operation that failed. The message names the path.
class StorageError : public Error
{
public:
    StorageError(StorageFault fault, std::string message,
                 std::source_location origin = std::source_location::current());

    /// "Cannot <action> '<path>': <the system's reason>".
    StorageError(std::string_view action, const std::filesystem::path& path, std::error_code reason,
                 std::source_location origin = std::source_location::current());

    StorageFault Fault() const { return fault; }
    std::string_view Name() const override;

private:
    StorageFault fault;
};

} // namespace fizzmere

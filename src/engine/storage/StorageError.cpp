/*
 * Turns a system error code and the path it arose on into a StorageError, whose fault callers can
 * branch on and whose message people can read. The fault also decides what Name() reports.
 */
#include "engine/storage/StorageError.h"

#include <fmt/format.h>

namespace fizzmere {
namespace {

StorageFault FaultOf(const std::filesystem::path& path, std::error_code reason)
{
    switch (reason.value())
    {
    // ENOENT does not tell a missing file from a missing folder, so the parent is looked up:
    // "/a/b" without "/a" gives FolderNotFound, while a bare "b" has no parent to miss. Passing an
    // error code keeps the lookup from throwing.
    case ENOENT:
    {
        std::error_code ignored;
        const bool hasFolder = !path.has_parent_path() || std::filesystem::is_directory(path.parent_path(), ignored);
        return hasFolder ? StorageFault::FileNotFound : StorageFault::FolderNotFound;
    }
    case ENOTDIR: return StorageFault::FolderNotFound;
    case EACCES:
    case EISDIR:
    case EPERM:
    case EROFS: return StorageFault::AccessDenied;
    case EEXIST: return StorageFault::AlreadyExists;
    case EDQUOT:
    case ENOSPC: return StorageFault::NoSpace;
    default: return StorageFault::Other;
    }
}

} // namespace

StorageError::StorageError(StorageFault fault, std::string message, std::source_location origin)
    : Error(ErrorKind::Io, std::move(message), origin), fault(fault)
{}

StorageError::StorageError(std::string_view action, const std::filesystem::path& path, std::error_code reason,
                           std::source_location origin)
    : StorageError(FaultOf(path, reason), fmt::format("Cannot {} '{}': {}", action, path.string(), reason.message()),
                   origin)
{}

std::string_view StorageError::Name() const
{
    switch (fault)
    {
    case StorageFault::FileNotFound: return "FileNotFoundException";
    case StorageFault::FolderNotFound: return "DirectoryNotFoundException";
    case StorageFault::AccessDenied: return "UnauthorizedAccessException";
    // AlreadyExists, NoSpace and Other share the base name.
    default: return Error::Name();
    }
}

} // namespace fizzmere

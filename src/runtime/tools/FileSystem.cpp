/*
 * Implements the file service as a thin layer over Files and Folders. Most calls pass straight
 * through. What it adds is the making of parent folders before a write, variants that swallow
 * storage errors, and listings whose entries are rewritten into the form the caller asks for.
 */
#include "runtime/tools/FileSystem.h"

#include "core/text/Text.h"
#include "engine/storage/Folders.h"
#include "engine/storage/StorageError.h"
#include "runtime/assets/VelmoraPath.h"
#include "runtime/collections/CollectionExtensions.h"

#include <fmt/format.h>

namespace fizzmere::runtime {

namespace {

// A bare file name has no parent path, so nothing is made for it; "a/b.txt" makes "a".
void EnsureParentDirectory(const Files::Path& file)
{
    if (file.has_parent_path())
        Files::CreateFolder(file.parent_path());
}

// Each named mode returns from the switch, so the throw is reached only by a number cast to
// PathMode. An empty listing converts no entry and so does not throw even then.
std::string GetPathForMode(const Files::Path& entry, PathMode mode)
{
    switch (mode)
    {
    case PathMode::NameOnly: return entry.filename();
    // A relative entry is resolved against the current directory; symbolic links are not followed.
    case PathMode::FullPath: return std::filesystem::absolute(entry);
    case PathMode::EnginePath:
        // With the installation in "/games/x", the entry "/games/x/Maps/a.png" becomes
        // "Assets/Maps/a.png". The path is made full first, since the folder is replaced as text
        // and a relative path would not contain it.
        return ReplaceAll(VelmoraPath::GetFullPath(entry.string()), Folders::Installation().string(), "Assets");
    }
    throw Error(ErrorKind::NotSupported, fmt::format("PathMode {} is not supported", static_cast<int>(mode)));
}

std::vector<std::string> InMode(const std::vector<Files::Path>& entries, PathMode mode)
{
    return CollectionExtensions::Map(entries, [mode](const Files::Path& entry) { return GetPathForMode(entry, mode); });
}

} // namespace

FileStream FileSystem::OpenRead(const std::string& path)
{
    return {path, FileMode::Read};
}

FileStream FileSystem::CreateFileStream(const std::string& path, FileMode mode)
{
    return {path, mode};
}

std::string FileSystem::ReadAllText(const std::string& path)
{
    return Files::ReadText(path);
}

std::string FileSystem::ReadAllBytes(const std::string& path)
{
    return Files::ReadBytes(path);
}

// Only a StorageError becomes nullopt; other exceptions, such as a failed allocation, still reach
// the caller.
std::optional<std::string> FileSystem::ReadAllBytesNoThrow(const std::string& path)
{
    try
    {
        return ReadAllBytes(path);
    }
    catch (const StorageError&)
    {
        return std::nullopt;
    }
}

void FileSystem::WriteAllText(const std::string& path, std::string_view contents)
{
    // The text is handed on as the bytes it already holds, and WriteAllBytes sees to the parent
    // folder.
    WriteAllBytes(path, contents);
}

void FileSystem::WriteAllBytes(const std::string& path, std::string_view bytes)
{
    // This must precede the write, which needs the folder to be there.
    EnsureParentDirectory(path);
    Files::Write(path, bytes);
}

bool FileSystem::DirectoryExists(const std::string& path)
{
    return Files::FolderExists(path);
}

void FileSystem::CreateDirectory(const std::string& path)
{
    Files::CreateFolder(path);
}

bool FileSystem::FileExists(const std::string& path)
{
    return Files::Exists(path);
}

void FileSystem::DeleteFile(const std::string& path)
{
    Files::Delete(path);
}

// A storage failure is dropped here, so the file may still exist on return.
void FileSystem::DeleteFileNoThrow(const std::string& path)
{
    try
    {
        DeleteFile(path);
    }
    catch (const StorageError&)
    {}
}

void FileSystem::DeleteDirectory(const std::string& path, bool recursive)
{
    Files::DeleteFolder(path, recursive);
}

std::string FileSystem::PersistentDataPath()
{
    return Folders::Persistent();
}

std::vector<std::string> FileSystem::EnumerateFiles(const std::string& path, std::string_view pattern, PathMode mode,
                                                    Files::Search search)
{
    return InMode(Files::List(path, pattern, search), mode);
}

std::vector<std::string> FileSystem::EnumerateDirectories(const std::string& path, std::string_view pattern,
                                                          PathMode mode)
{
    return InMode(Files::ListFolders(path, pattern), mode);
}

DateTime FileSystem::FileCreationTimeUtc(const std::string& path)
{
    return Files::CreationTime(path);
}

DateTime FileSystem::GetLastWriteTime(const std::string& path)
{
    // Only this time is converted; the creation time is passed on as Files gives it.
    return Files::LastWriteTime(path).ToLocalTime();
}

} // namespace fizzmere::runtime

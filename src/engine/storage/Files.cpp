#include "engine/storage/Files.h"

#include "engine/storage/FileStream.h"
#include "engine/storage/StorageError.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace fizzmere::Files {
namespace {

namespace fs = std::filesystem;

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

struct statx Inspect(const Path& file)
{
    struct statx status{};
    if (statx(AT_FDCWD, file.c_str(), 0, STATX_SIZE | STATX_MTIME | STATX_BTIME, &status) != 0)
        throw StorageError("inspect", file, LastError());
    return status;
}

DateTime ToDateTime(statx_timestamp time)
{
    return DateTime::UnixEpoch() + TimeSpan::FromTicks(time.tv_sec * TimeSpan::ticksPerSecond + time.tv_nsec / 100);
}

/// Swaps the draft in for an existing regular file in one step and deletes the old content, or does nothing and says
/// no. A rename over a file may make the file system write the draft's blocks out first, which waits for the disk; a
/// swap leaves them with the system.
bool ExchangeWithFile(const Path& draft, const Path& file)
{
    struct stat status{};
    if (lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    if (renameat2(AT_FDCWD, draft.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) != 0)
        return false;
    // What is left under the draft's name is the old content, which a later write's draft replaces if this fails.
    unlink(draft.c_str());
    return true;
}

void RequireFolder(const Path& folder)
{
    if (!FolderExists(folder))
        throw StorageError(StorageFault::FolderNotFound, fmt::format("There is no folder '{}'", folder.string()));
}

std::string EscapeBrackets(std::string_view pattern)
{
    std::string escaped;
    for (const char c : pattern)
    {
        if (c == '[' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

/// The kind of a folder's entry as the folder tells it, and for a link or an entry of unknown kind as the system
/// does: a link counts as what it leads to, but for whether it is entered.
struct EntryKind
{
    bool isFile = false;
    bool isFolder = false;
    bool isEntered = false;
};

EntryKind KindOf(const dirent& entry, const std::string& path)
{
    if (entry.d_type == DT_REG)
        return {.isFile = true};
    if (entry.d_type == DT_DIR)
        return {.isFolder = true, .isEntered = true};
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return {};
    // One that vanished meanwhile is neither.
    struct stat status{};
    if (stat(path.c_str(), &status) != 0)
        return {};
    struct stat own{};
    const bool isLink = entry.d_type == DT_LNK || (lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode));
    return {.isFile = S_ISREG(status.st_mode),
            .isFolder = S_ISDIR(status.st_mode),
            .isEntered = S_ISDIR(status.st_mode) && !isLink};
}

/// Adds the paths of the folder's entries of one kind whose names match, and with `isDeep` those of the folders below
/// it, which it enters but for links to folders. `folder` ends with a separator. Reading each entry's kind from the
/// folder spares a look at it, and the paths are made only for what is found.
void Collect(const std::string& folder, const std::string& wildcard, bool listsFolders, bool isDeep,
             std::vector<std::string>& found, std::error_code& failure)
{
    const std::unique_ptr<DIR, decltype(&closedir)> listing(opendir(folder.c_str()), closedir);
    if (!listing)
    {
        failure = LastError();
        return;
    }
    for (errno = 0; const dirent* entry = readdir(listing.get()); errno = 0)
    {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        std::string path = folder + entry->d_name;
        const EntryKind kind = KindOf(*entry, path);
        const bool isFound =
            (listsFolders ? kind.isFolder : kind.isFile) && fnmatch(wildcard.c_str(), name.data(), 0) == 0;
        if (isDeep && kind.isEntered)
        {
            Collect(path + '/', wildcard, listsFolders, isDeep, found, failure);
            if (failure)
                return;
        }
        if (isFound)
            found.push_back(std::move(path));
    }
    if (errno != 0)
        failure = LastError();
}

/// Sorted name by name, as paths compare, without taking them apart: each is compared as its text with the separators
/// made the least of characters. Paths that a listing makes have no empty names.
std::vector<Path> Collect(const Path& folder, std::string_view pattern, bool listsFolders, bool isDeep)
{
    RequireFolder(folder);
    std::vector<std::string> found;
    std::error_code failure;
    Collect((folder / "").native(), EscapeBrackets(pattern), listsFolders, isDeep, found, failure);
    if (failure)
        throw StorageError("list", folder, failure);

    std::vector<std::pair<std::string, std::size_t>> keyed;
    keyed.reserve(found.size());
    for (const std::string& path : found)
    {
        std::string key = path;
        std::ranges::replace(key, fs::path::preferred_separator, '\0');
        keyed.emplace_back(std::move(key), keyed.size());
    }
    std::ranges::sort(keyed);
    std::vector<Path> paths;
    paths.reserve(found.size());
    for (const auto& [key, index] : keyed)
        paths.emplace_back(std::move(found[index]));
    return paths;
}

} // namespace

bool Exists(const Path& file)
{
    std::error_code ignored;
    return fs::is_regular_file(file, ignored);
}

std::int64_t Size(const Path& file)
{
    return static_cast<std::int64_t>(Inspect(file).stx_size);
}

DateTime CreationTime(const Path& file)
{
    const struct statx status = Inspect(file);
    return ToDateTime(status.stx_mask & STATX_BTIME ? status.stx_btime : status.stx_mtime);
}

DateTime LastWriteTime(const Path& file)
{
    return ToDateTime(Inspect(file).stx_mtime);
}

std::string ReadBytes(const Path& file)
{
    FileStream stream(file, FileMode::Read);
    // Read straight into a string of the file's size, so that a read holds the file once. A file whose size is
    // unknown, or that grows meanwhile, goes on a piece at a time.
    std::string bytes(stream.CurrentSize(), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size())
    {
        const std::size_t count = stream.Read(std::span(bytes).subspan(filled));
        if (count == 0)
        {
            bytes.resize(filled);
            return bytes;
        }
        filled += count;
    }
    std::array<char, 32 * 1024> chunk;
    while (const std::size_t count = stream.Read(chunk))
        bytes.append(chunk.data(), count);
    return bytes;
}

std::string ReadText(const Path& file)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::string text = ReadBytes(file);
    if (text.starts_with(byteOrderMark))
        text.erase(0, byteOrderMark.size());
    return text;
}

void Write(const Path& file, std::string_view content, Durability durability)
{
    const Path draft = file.parent_path() / fmt::format(".draft-{}", gettid());
    try
    {
        FileStream stream(draft, FileMode::Write);
        stream.Write(content);
        if (durability == Durability::Disk)
            stream.Sync();
    }
    catch (const StorageError& error)
    {
        unlink(draft.c_str());
        throw StorageError(error.Fault(), fmt::format("Cannot replace '{}'. {}", file.string(), error.Message()));
    }
    if (durability == Durability::System && ExchangeWithFile(draft, file))
        return;
    if (rename(draft.c_str(), file.c_str()) == 0)
        return;
    const std::error_code reason = LastError();
    unlink(draft.c_str());
    throw StorageError("replace", file, reason);
}

void Append(const Path& file, std::string_view content)
{
    FileStream(file, FileMode::Append).Write(content);
}

void Move(const Path& from, const Path& to)
{
    if (access(to.c_str(), F_OK) == 0)
        throw StorageError("move a file to", to, std::make_error_code(std::errc::file_exists));
    if (rename(from.c_str(), to.c_str()) == 0)
        return;
    const std::error_code reason = LastError();
    throw Exists(from) ? StorageError("move a file to", to, reason) : StorageError("move", from, reason);
}

Path SetAside(const Path& file)
{
    Path target;
    for (int number = 1; target.empty() || Exists(target); ++number)
        target = fmt::format("{}.damaged-{}", file.string(), number);
    Move(file, target);
    return target;
}

void Delete(const Path& file)
{
    if (unlink(file.c_str()) != 0 && errno != ENOENT)
        throw StorageError("delete", file, LastError());
}

bool FolderExists(const Path& folder)
{
    std::error_code ignored;
    return fs::is_directory(folder, ignored);
}

void CreateFolder(const Path& folder)
{
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure)
        throw StorageError("create the folder", folder, failure);
}

void DeleteFolder(const Path& folder, bool withContents)
{
    RequireFolder(folder);
    std::error_code failure;
    if (withContents)
        fs::remove_all(folder, failure);
    else
        fs::remove(folder, failure);
    if (failure)
        throw StorageError("delete the folder", folder, failure);
}

std::vector<Path> List(const Path& folder, std::string_view pattern, Search search)
{
    return Collect(folder, pattern, false, search == Search::AllFolders);
}

std::vector<Path> ListFolders(const Path& folder, std::string_view pattern)
{
    return Collect(folder, pattern, true, false);
}

} // namespace fizzmere::Files

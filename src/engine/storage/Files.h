#pragma once

#include "core/time/DateTime.h"

#include <filesystem>
#include <string>
#include <vector>

/// Whole-file and folder operations, safe on any thread. Failures throw StorageError.
namespace fizzmere::Files {

using Path = std::filesystem::path;

enum class Search
{
    TopFolder,
    AllFolders,
};

bool Exists(const Path& file);
std::int64_t Size(const Path& file);

/// Both in UTC. A file system that keeps no creation times answers with the last write.
DateTime CreationTime(const Path& file);
DateTime LastWriteTime(const Path& file);

std::string ReadBytes(const Path& file);

/// The file as UTF-8, without its byte-order mark if it has one.
std::string ReadText(const Path& file);

/// How far a write must have gone before it returns.
enum class Durability
{
    Disk,   ///< On the disk: it outlasts the machine's loss of power.
    System, ///< With the operating system: it outlasts the process, and returns without waiting for the disk.
};

/// Replaces the file in one step: a kill leaves the old content or the new. The folder must exist.
void Write(const Path& file, std::string_view content, Durability durability = Durability::Disk);

/// Makes the file if it is missing. The folder must exist.
void Append(const Path& file, std::string_view content);

/// Fails if the target exists.
void Move(const Path& from, const Path& to);

/// Moves a damaged file out of the way, to the first free "<file>.damaged-N", and returns that path.
Path SetAside(const Path& file);

/// A missing file is no error.
void Delete(const Path& file);

bool FolderExists(const Path& folder);

/// With its missing parents. An existing folder is no error.
void CreateFolder(const Path& folder);
void DeleteFolder(const Path& folder, bool withContents);

/// The paths, sorted, whose names match a pattern in which only * and ? are special.
std::vector<Path> List(const Path& folder, std::string_view pattern = "*", Search search = Search::TopFolder);
std::vector<Path> ListFolders(const Path& folder, std::string_view pattern = "*");

} // namespace fizzmere::Files

/*
 * Puts file access behind an interface, so that a service can be given another implementation than
 * the one over real storage. PathMode sets the form of the entries in both listings. Failures
 * leave the calls as exceptions, except in the variants named NoThrow, which turn a storage
 * failure into an empty result or into silence.
 */
#pragma once

#include "core/object/Ref.h"
#include "core/time/DateTime.h"
#include "engine/storage/FileStream.h"
#include "engine/storage/Files.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files and folders, as the runtime's services read and list them.

namespace fizzmere::runtime {

/// The form in which a listing gives each entry.
enum class PathMode
{
    // The last part of the path, which no longer tells in which folder the entry was found.
    NameOnly,
    // Absolute even when the listed folder was given as a relative path.
    FullPath,
    /// The full path, with "Assets" in place of the game's own folder.
    EnginePath,
};

/// Safe on any thread. Failures throw StorageError. In patterns, only * and ? are special.
class IFileSystem : public virtual Object
{
public:
    virtual FileStream OpenRead(const std::string& path) = 0;
    // Unlike the write methods below, this does not make the file's directory first.
    virtual FileStream CreateFileStream(const std::string& path, FileMode mode) = 0;

    virtual std::string ReadAllText(const std::string& path) = 0;
    // The string is a byte buffer and may contain zero bytes, so take its length from size().
    virtual std::string ReadAllBytes(const std::string& path) = 0;
    // Gives nullopt for a storage failure of any cause, so a missing file and an unreadable one
    // look alike. An empty file gives an empty string instead.
    virtual std::optional<std::string> ReadAllBytesNoThrow(const std::string& path) = 0;

    /// Both make the file's directory if it is missing.
    virtual void WriteAllText(const std::string& path, std::string_view contents) = 0;
    virtual void WriteAllBytes(const std::string& path, std::string_view bytes) = 0;

    // The answer holds only for that moment: another thread or program may change the disk, so
    // later calls must still expect a StorageError.
    virtual bool DirectoryExists(const std::string& path) = 0;
    virtual void CreateDirectory(const std::string& path) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    virtual void DeleteFile(const std::string& path) = 0;
    // Gives no sign of failure. Call FileExists afterwards if it matters that the file is gone.
    virtual void DeleteFileNoThrow(const std::string& path) = 0;
    // Unlike IFileDirectory::Delete, this neither checks first for a missing folder nor tries a
    // second time.
    virtual void DeleteDirectory(const std::string& path, bool recursive) = 0;
    virtual std::string PersistentDataPath() = 0;

    // Default arguments are chosen by the static type of the object, so the override in FileSystem
    // has to repeat the same ones, or a call would change its meaning with the type of the
    // pointer.
    virtual std::vector<std::string> EnumerateFiles(const std::string& path, std::string_view pattern,
                                                    PathMode mode = PathMode::FullPath,
                                                    Files::Search search = Files::Search::TopFolder) = 0;
    virtual std::vector<std::string> EnumerateDirectories(const std::string& path, std::string_view pattern,
                                                          PathMode mode = PathMode::FullPath) = 0;

    // Not converted to local time, unlike the last write time, so bring the two to one zone before
    // comparing them.
    virtual DateTime FileCreationTimeUtc(const std::string& path) = 0;

    /// In local time.
    virtual DateTime GetLastWriteTime(const std::string& path) = 0;
};

// Has no data members, so calls share nothing but the disk. ReadAllBytesNoThrow, WriteAllText and
// DeleteFileNoThrow go through the virtual methods they build on, so a subclass that overrides
// ReadAllBytes, WriteAllBytes or DeleteFile changes them as well.
class FileSystem : public IFileSystem
{
public:
    FileStream OpenRead(const std::string& path) override;
    FileStream CreateFileStream(const std::string& path, FileMode mode) override;
    std::string ReadAllText(const std::string& path) override;
    std::string ReadAllBytes(const std::string& path) override;
    std::optional<std::string> ReadAllBytesNoThrow(const std::string& path) override;
    void WriteAllText(const std::string& path, std::string_view contents) override;
    void WriteAllBytes(const std::string& path, std::string_view bytes) override;
    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    void DeleteFile(const std::string& path) override;
    void DeleteFileNoThrow(const std::string& path) override;
    void DeleteDirectory(const std::string& path, bool recursive) override;
    std::string PersistentDataPath() override;
    std::vector<std::string> EnumerateFiles(const std::string& path, std::string_view pattern,
                                            PathMode mode = PathMode::FullPath,
                                            Files::Search search = Files::Search::TopFolder) override;
    std::vector<std::string> EnumerateDirectories(const std::string& path, std::string_view pattern,
                                                  PathMode mode = PathMode::FullPath) override;
    DateTime FileCreationTimeUtc(const std::string& path) override;
    DateTime GetLastWriteTime(const std::string& path) override;
};

} // namespace fizzmere::runtime

/*
 * Implements directories and files as names only: no file is kept open and no content is cached,
 * and each operation goes to Files. A file holds a reference to its directory and asks it for the
 * full path each time, so the rule for joining names lives in GetPath alone.
 */
#include "runtime/tools/FileDirectory.h"

#include "engine/storage/Files.h"
#include "engine/storage/StorageError.h"

namespace fizzmere::runtime {

FileDirectory::FileDirectory(std::string path) : path(std::move(path))
{
    // `this->` is needed here: the plain name means the parameter, which has already been moved
    // from.
    if (this->path.empty())
        throw Error(ErrorKind::Argument, "path cannot be null or empty");
}

std::string FileDirectory::GetPath(std::string_view name) const
{
    return Files::Path(path) / name;
}

void FileDirectory::Ensure()
{
    Files::CreateFolder(path);
}

void FileDirectory::Delete()
{
    if (!Files::FolderExists(path))
        return;
    try
    {
        Files::DeleteFolder(path, true);
    }
    catch (const StorageError&)
    {
        // Something may have written into the directory meanwhile; a second failure is final.
        Files::DeleteFolder(path, true);
    }
}

Ref<IFileDirectory> FileDirectory::GetSubDirectory(std::string_view name)
{
    return New<FileDirectory>(GetPath(name));
}

Ref<IFile> FileDirectory::GetFile(std::string_view name)
{
    return New<FileWrapper>(name, this);
}

std::vector<Ref<IFile>> FileDirectory::IterateFiles(std::string_view searchPattern)
{
    std::vector<Ref<IFile>> files;
    // The listing gives paths, but GetFile joins its name to this directory again, so only the
    // last part is passed on.
    for (const Files::Path& file : Files::List(path, searchPattern))
        files.push_back(GetFile(file.filename().string()));
    return files;
}

std::string FileWrapper::ReadAllBytes()
{
    return Files::ReadBytes(directory->GetPath(name));
}

void FileWrapper::WriteAllBytes(std::string_view bytes)
{
    Files::Write(directory->GetPath(name), bytes);
}

Ref<IFile> FileWrapper::Rename(std::string_view newName)
{
    // The new name is resolved by the directory just like the old one, so it is a name in that
    // directory and not a path relative to the old file.
    Files::Move(directory->GetPath(name), directory->GetPath(newName));
    return New<FileWrapper>(newName, directory);
}

void FileWrapper::Delete()
{
    Files::Delete(directory->GetPath(name));
}

bool FileWrapper::Exists()
{
    return Files::Exists(directory->GetPath(name));
}

} // namespace fizzmere::runtime

#pragma once

#include "core/object/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace fizzmere::runtime {

class IFile;

/// Names a directory, which need not exist. Failures throw StorageError.
class IFileDirectory : public virtual Object
{
public:
    virtual std::string Path() const = 0;

    /// A rooted name is returned as it is.
    virtual std::string GetPath(std::string_view name) const = 0;

    /// Makes the directory, with its parents, if it is missing.
    virtual void Ensure() = 0;

    /// With all that is in it. A missing directory is no error.
    virtual void Delete() = 0;

    virtual Ref<IFileDirectory> GetSubDirectory(std::string_view name) = 0;
    virtual Ref<IFile> GetFile(std::string_view name) = 0;

    /// The files directly inside whose names match a pattern of * and ?.
    virtual std::vector<Ref<IFile>> IterateFiles(std::string_view searchPattern) = 0;
};

/// Names a file in a directory. Neither need exist.
class IFile : public virtual Object
{
public:
    virtual std::string Name() const = 0;
    virtual Ref<IFileDirectory> Directory() const = 0;
    virtual std::string ReadAllBytes() = 0;

    /// The directory must exist.
    virtual void WriteAllBytes(std::string_view bytes) = 0;

    /// Fails if the new name is taken. This object goes on naming the old file.
    virtual Ref<IFile> Rename(std::string_view newName) = 0;
    virtual void Delete() = 0;
    virtual bool Exists() = 0;
};

class FileDirectory : public IFileDirectory
{
public:
    explicit FileDirectory(std::string path);

    std::string Path() const override { return path; }
    std::string GetPath(std::string_view name) const override;
    void Ensure() override;
    void Delete() override;
    Ref<IFileDirectory> GetSubDirectory(std::string_view name) override;
    Ref<IFile> GetFile(std::string_view name) override;
    std::vector<Ref<IFile>> IterateFiles(std::string_view searchPattern) override;

private:
    std::string path;
};

class FileWrapper : public IFile
{
public:
    FileWrapper(std::string_view name, Ref<IFileDirectory> directory) : name(name), directory(std::move(directory)) {}

    std::string Name() const override { return name; }
    Ref<IFileDirectory> Directory() const override { return directory; }
    std::string ReadAllBytes() override;
    void WriteAllBytes(std::string_view bytes) override;
    Ref<IFile> Rename(std::string_view newName) override;
    void Delete() override;
    bool Exists() override;

private:
    std::string name;
    Ref<IFileDirectory> directory;
};

} // namespace fizzmere::runtime

#pragma once

#include "engine/resources/AssetValue.h"

// The formats in which asset files are turned into objects.

namespace fizzmere {

class MappedFile;

/// One file of a library, while it is being turned into an object.
class AssetFile
{
public:
    AssetFile(AssetLibrary& library, std::string path, std::string fileName, std::string content,
              Ref<MappedFile> mapped = nullptr);

    AssetLibrary& Library() const { return *library; }

    /// Without its extension, and without its folders too.
    const std::string& Path() const { return path; }
    std::string Name() const { return path.substr(path.rfind('/') + 1); }

    /// Empty when the file is read in place.
    const std::string& Content() const { return content; }

    /// The file in place, for a format that reads it so and a library that keeps it on disk; else none.
    const Ref<MappedFile>& Mapped() const { return mapped; }
    AssetValue Json() const;

    /// Makes an object known before it is complete, so that assets may refer to each other in a circle.
    void Publish(const Ref<Object>& asset) const { publish(asset); }

    [[noreturn]] void Fail(std::string_view problem) const;

private:
    friend class AssetLibrary;

    AssetLibrary* library;
    std::string path;
    std::string fileName;
    std::string content;
    Ref<MappedFile> mapped;
    std::function<void(const Ref<Object>&)> publish;
};

/// On a described class: it can be loaded from files with this extension, such as ".skeleton". These are tried before
/// templates and settings assets. `decode` may load the same file as another type, or give none for a file that is
/// not meant for it.
struct AssetFormat
{
    std::string_view extension;
    Ref<Object> (*decode)(const AssetFile& file);

    /// Whether `decode` takes the file in place where it can, rather than read into memory.
    bool isReadInPlace = false;
};

/// The formats that may give a `type`, in the order in which to try them. For Object, all of them.
std::vector<const AssetFormat*> FormatsFor(const Type& type);

} // namespace fizzmere

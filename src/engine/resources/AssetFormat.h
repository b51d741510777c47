#pragma once

#include "engine/resources/AssetValue.h"

namespace fizzmere {

/// One file of a library, while it is being turned into an object.
class AssetFile
{
public:
    AssetFile(AssetLibrary& library, std::string path, std::string fileName, std::string content);

    AssetLibrary& Library() const { return *library; }

    /// Without its extension, and without its folders too.
    const std::string& Path() const { return path; }
    std::string Name() const { return path.substr(path.rfind('/') + 1); }

    const std::string& Content() const { return content; }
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
    std::function<void(const Ref<Object>&)> publish;
};

/// On a described class: it can be loaded from files with this extension, such as ".skeleton". These are tried before
/// templates and settings assets. `decode` may load the same file as another type, or give none for a file that is
/// not meant for it.
struct AssetFormat
{
    std::string_view extension;
    Ref<Object> (*decode)(const AssetFile& file);
};

/// The formats that may give a `type`, in the order in which to try them. For Object, all of them.
std::vector<const AssetFormat*> FormatsFor(const Type& type);

} // namespace fizzmere

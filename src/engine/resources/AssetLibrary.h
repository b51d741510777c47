#pragma once

#include "core/Any.h"
#include "engine/resources/AssetValue.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fizzmere {

class AssetFile;
struct AssetFormat;
class MappedFile;

/// A set of asset files with the objects made from them: the game's resources, or a bundle. Main thread only.
///
/// Assets are shared, so do not change them. A missing one is an empty handle, and a faulty one an AssetError.
class AssetLibrary : public Object
{
public:
    ~AssetLibrary() override;

    /// By path without extension. T may be SceneObject, or a component of a template's root. "Path#Child" reaches
    /// into a template. What this library lacks is looked for in the one behind it.
    Ref<Object> Load(std::string_view path, const Type& type);

    /// The assets of that type in a folder and below it, by path.
    std::vector<Ref<Object>> LoadAll(std::string_view folder, const Type& type);

    template <class T>
    std::vector<Ref<T>> LoadAll(std::string_view folder = {})
    {
        std::vector<Ref<T>> assets;
        for (const Ref<Object>& asset : LoadAll(folder, TypeOf<T>()))
            assets.push_back(Cast<T>(asset));
        return assets;
    }

    /// Stops keeping an asset alive. While others still do, loading it gives the same object.
    void Release(const Object* asset);

    /// Releases everything but templates, whose users hold only weak handles.
    void ReleaseUnused();

    /// With their extensions, sorted.
    virtual std::vector<std::string> FileNames() const = 0;

    /// The file, from here or from the library behind.
    std::optional<AssetFile> Open(const std::string& path, std::string_view extension);

    /// The tree of a file that many assets build on, as a template's base: read and parsed once by the library that
    /// holds it, here or behind, until it forgets its trees. Nothing when there is no such file, and an AssetError each
    /// time for a faulty one.
    std::optional<AssetValue> OpenTree(const std::string& path, std::string_view extension);

    /// False for a name that is absolute or could lead out of its folder.
    static bool IsSafeName(std::string_view name);

protected:
    explicit AssetLibrary(Ref<AssetLibrary> behind = nullptr);

    /// Nothing when there is no such file. The name is safe.
    virtual std::optional<std::string> ReadFile(const std::string& name) const = 0;

    /// The file in place, where this library keeps it on disk as it is; else none, and it is read. The name is safe.
    virtual Ref<MappedFile> MapFile(const std::string& name) const;

    Ref<Object> LoadOwn(std::string_view path, const Type& type);

    /// Forgets every asset, and gives those that still exist.
    std::vector<Ref<Object>> TakeLoaded();

    /// After files have changed, or once the assets that build on them have been made: what a screen's templates share
    /// would otherwise stay in memory for good, in small blocks all over the heap.
    void ForgetTrees();

private:
    struct Loaded
    {
        Ref<Object> owned;
        Weak<Object> asset;
    };

    Ref<Object> LoadAs(const std::string& path, const AssetFormat& format);
    std::optional<AssetFile> OpenOwn(const std::string& path, std::string_view extension);
    std::optional<AssetFile> OpenOwn(const std::string& path, const AssetFormat& format);

    Ref<AssetLibrary> behind;
    std::map<std::pair<std::string, const AssetFormat*>, Loaded> loaded;
    /// By file name with its extension.
    std::map<std::string, AssetValue> trees;
};

} // namespace fizzmere

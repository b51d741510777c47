#pragma once

#include "engine/resources/AssetLibrary.h"

#include <filesystem>

namespace fizzmere {

/// A zip file of assets, in the same formats as the game's resources, to which they may refer.
///
/// Every load gives a bundle of its own. Its templates go when it does, unless Unload has set them free.
class AssetBundle final : public AssetLibrary
{
public:
    static constexpr std::size_t MaxPackedSize = 64 << 20;
    static constexpr std::size_t MaxUnpackedSize = 128 << 20;
    static constexpr std::size_t MaxFiles = 20000;

    enum class Objects
    {
        Keep,
        Destroy,
    };

    /// Checks the whole archive. One that is damaged, too large or holds an unsafe name is an AssetError.
    AssetBundle(std::string_view zip, std::string_view sourceName);

    /// None, with a warning that says why, for whatever is not a sound bundle.
    static Ref<AssetBundle> LoadFromMemory(std::string_view zip, std::string_view sourceName = "Bundle");
    static Ref<AssetBundle> LoadFromFile(const std::filesystem::path& file);

    /// By path or by bare name, with or without the extension. Unlike Load, it never gives one of the game's resources.
    Ref<Object> LoadAsset(std::string_view name, const Type& type);

    template <class T>
    Ref<T> LoadAsset(std::string_view name)
    {
        return Cast<T>(LoadAsset(name, TypeOf<T>()));
    }

    bool Contains(std::string_view name) const;

    /// Leaves the bundle empty. Destroying its objects ends its templates; other assets last while they are held.
    void Unload(Objects objects);
    bool IsLoaded() const { return isLoaded; }

    std::vector<std::string> FileNames() const override;

private:
    std::optional<std::string> ReadFile(const std::string& name) const override;

    /// The paths of the files that answer to a name and may hold a `type`.
    std::vector<std::string> FindPaths(std::string_view name, const Type& type) const;

    std::map<std::string, std::string> files;
    bool isLoaded = true;
};

} // namespace fizzmere

#include "engine/resources/Resources.h"

#include "core/Error.h"
#include "core/types/Type.h"
#include "engine/Engine.h"
#include "engine/resources/MappedFile.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"

#include <fmt/format.h>

#include <set>

namespace fizzmere::Resources {

namespace {

/// A game without this folder cannot start, so its absence is an error of its own and not a missing asset.
const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = Folders::Installation() / "assets";
    static const bool present = std::filesystem::is_directory(folder);
    if (!present)
        throw Error(ErrorKind::Io,
                    fmt::format("The game's assets are missing: there is no folder {}", folder.string()));
    return folder;
}

class ShippedAssets final : public AssetLibrary
{
public:
    ShippedAssets()
    {
        Engine::AddShutdownStep([this] { TakeLoaded(); });
        // The templates that a frame loads, as those of a screen, mostly build on the same few.
        Engine::AddFrameStep(FramePhase::End, [this] { ForgetTrees(); });
    }

    void Override(std::string name, std::optional<std::string> content)
    {
        ForgetTrees();
        overrides[std::move(name)] = std::move(content);
    }

    std::vector<std::string> FileNames() const override
    {
        const std::set<std::string>& shipped = ShippedFileNames();
        if (overrides.empty())
            return {shipped.begin(), shipped.end()};
        std::set<std::string> names = shipped;
        for (const auto& [name, content] : overrides)
        {
            if (content)
                names.insert(name);
            else
                names.erase(name);
        }
        return {names.begin(), names.end()};
    }

private:
    /// The installed folder does not change while the game runs, so it is listed once: a listing looks at every file.
    const std::set<std::string>& ShippedFileNames() const
    {
        if (!shippedNames)
        {
            const std::filesystem::path& folder = Folder();
            const std::size_t folderLength = folder.native().size() + 1;
            shippedNames.emplace();
            for (const auto& file : Files::List(folder, "*", Files::Search::AllFolders))
                shippedNames->insert(file.native().substr(folderLength));
        }
        return *shippedNames;
    }

    std::optional<std::string> ReadFile(const std::string& name) const override
    {
        if (const auto found = overrides.find(name); found != overrides.end())
            return found->second;
        const std::filesystem::path file = Folder() / name;
        return Files::Exists(file) ? std::optional(Files::ReadBytes(file)) : std::nullopt;
    }

    Ref<MappedFile> MapFile(const std::string& name) const override
    {
        return overrides.contains(name) ? nullptr : MappedFile::Open(Folder() / name);
    }

    std::map<std::string, std::optional<std::string>> overrides;
    mutable std::optional<std::set<std::string>> shippedNames;
};

ShippedAssets& Shipped()
{
    // Never destroyed: assets must not die among the other statics, some of which they need.
    static const auto* const assets = new Ref(New<ShippedAssets>());
    return **assets;
}

} // namespace

AssetLibrary& Library()
{
    return Shipped();
}

Ref<Object> Require(std::string_view path, const Type& type)
{
    const Ref<Object> asset = Library().Load(path, type);
    if (!asset)
        throw Error(ErrorKind::KeyNotFound, fmt::format("There is no {} at \"{}\"", type.Name(), path));
    return asset;
}

void Unload(const Ref<Object>& asset)
{
    Library().Release(asset.Get());
}

void UnloadUnused()
{
    Library().ReleaseUnused();
}

std::filesystem::path PackagedBundlesFolder()
{
    return Folder() / "Bundles";
}

void Override(std::string fileName, std::optional<std::string> content)
{
    Shipped().Override(std::move(fileName), std::move(content));
}

} // namespace fizzmere::Resources

/*
 * Loads the entries of a collection on demand, from its asset bundle or from the resources, and
 * remembers stubs that did so. `Load` must come before `GetLevelAsset` and `Unload`, which throw
 * without an asset. The list of stubs is shared by the whole program, and `UnloadAllLevels` works
 * through it.
 */
#include "level/data/LevelStub.h"

#include "core/Error.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"
#include "level/data/LevelCollection.h"
#include "runtime/tools/AssetPathUtility.h"

#include <algorithm>

namespace fizzmere::level {

namespace {

std::vector<Ref<LevelStub>>& LoadedStubs()
{
    // Never deleted, so the references in it are not released during static destruction at exit.
    static auto& stubs = *new std::vector<Ref<LevelStub>>;
    return stubs;
}

} // namespace

std::string LevelStub::AssetName() const
{
    return std::filesystem::path(assetResourcePath).stem();
}

void LevelStub::Load(const ILevelCollection& collection)
{
    if (loadedLevelAsset)
        return;

    const Ref<AssetBundle> bundle = collection.GetAssetBundle();
    loadedLevelAsset = bundle ? LoadAssetFromBundle(bundle) : LoadAssetFromResources();
    if (!loadedLevelAsset)
        throw Error(ErrorKind::InvalidOperation, "Failed loading level!");
    // `Unload` leaves the stub in the list, so one that is loaded again is found by its path and
    // not listed twice.
    if (!IsLoaded())
        LoadedStubs().emplace_back(this);
}

void LevelStub::Unload()
{
    // The asset is released while the stub still refers to it; the reference is dropped
    // afterwards.
    Resources::Unload(GetLevelAsset());
    loadedLevelAsset = nullptr;
}

const Ref<LevelCollectionEntry>& LevelStub::GetLevelAsset() const
{
    if (!loadedLevelAsset)
        throw Error(ErrorKind::InvalidOperation, "No level was loaded!");
    return loadedLevelAsset;
}

bool LevelStub::IsLoaded() const
{
    return std::ranges::any_of(
        LoadedStubs(), [&](const Ref<LevelStub>& stub) { return stub->assetResourcePath == assetResourcePath; });
}

void LevelStub::UnloadAllLevels()
{
    // The shared list is emptied first and the loop runs over what it held. Stubs unloaded earlier
    // are still among them, and `Unload` would throw for those, hence the check.
    for (const Ref<LevelStub>& stub : std::exchange(LoadedStubs(), {}))
    {
        if (stub->loadedLevelAsset)
            stub->Unload();
    }
}

Ref<LevelCollectionEntry> LevelStub::LoadAssetFromResources() const
{
    if (assetResourcePath.empty())
    {
        throw Error(
            "AssetResourcePath is empty. Something went wrong during serialization of the related ILevelCollection.");
    }

    // With a slash on both sides, a folder such as "MyResources" does not match.
    constexpr std::string_view folder = "/Resources/";
    const std::size_t start = assetResourcePath.find(folder);
    if (start == std::string::npos)
    {
        throw Error("Trying to resource load a level asset which is not located within a resource folder! path=" +
                    assetResourcePath);
    }

    // The `+ 1` drops the leading slash: "Game/Resources/L1.asset" is passed on as
    // "Resources/L1.asset".
    return Resources::Load<LevelCollectionEntry>(
        runtime::AssetPathUtility::AssetPathToResourcePath(std::string_view(assetResourcePath).substr(start + 1)));
}

Ref<LevelCollectionEntry> LevelStub::LoadAssetFromBundle(const Ref<AssetBundle>& bundle) const
{
    auto entry = bundle->LoadAsset<LevelCollectionEntry>(AssetName());
    // `Load` asks a collection for its bundle, so a group is told which one it came from before
    // its own entries are loaded.
    if (const auto group = As<LevelGroupAsset>(entry))
        group->SetAssetBundle(bundle);
    return entry;
}

} // namespace fizzmere::level

/*
 * Turns a path and a type into a shared object: the formats for the type are tried in turn, and
 * what one decodes is remembered under its path and format. A search that finds nothing here goes
 * on to the library behind, whereas an error ends it. An entry holds a strong handle, which can be
 * let go, and a weak one, which still finds the object while others use it.
 */
#include "engine/resources/AssetLibrary.h"

#include "core/types/Type.h"
#include "engine/resources/AssetFormat.h"
#include "engine/resources/MappedFile.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <filesystem>

namespace fizzmere {

namespace {

/// The asset, or the part of a template that `inner` and `type` ask for.
Ref<Object> Select(const Ref<Object>& asset, std::string_view inner, const Type& type)
{
    if (const Ref<SceneObject> root = As<SceneObject>(asset))
    {
        const Weak<SceneObject> object = root->Find(inner);
        // A type that SceneObject can be assigned to is answered by the object itself, any other
        // by a component on it.
        if (!object || TypeOf<SceneObject>().IsAssignableTo(type))
            return object.Lock();
        return object->GetComponent(type).Lock();
    }
    // An unregistered class can only have come from a format that was picked for this very type.
    const Type* actual = asset ? FindTypeOf(*asset) : nullptr;
    return inner.empty() && (!actual || actual->IsAssignableTo(type)) ? asset : nullptr;
}

} // namespace

AssetLibrary::AssetLibrary(Ref<AssetLibrary> behind) : behind(std::move(behind)) {}

AssetLibrary::~AssetLibrary() = default;

bool AssetLibrary::IsSafeName(std::string_view name)
{
    const std::filesystem::path path(name);
    // The length is given because the NUL would otherwise end the set of refused characters. Whole
    // path parts are compared, so "a/../b" is refused and "a..b" is not.
    return !name.empty() && name.find_first_of(std::string_view("\\\0", 2)) == name.npos && path.is_relative() &&
           std::find(path.begin(), path.end(), "..") == path.end();
}

Ref<Object> AssetLibrary::Load(std::string_view path, const Type& type)
{
    const Ref<Object> own = LoadOwn(path, type);
    return own || !behind ? own : behind->Load(path, type);
}

Ref<Object> AssetLibrary::LoadOwn(std::string_view path, const Type& type)
{
    const std::string file(path.substr(0, path.find('#')));
    // "UI/Menu#Title" gives the file "UI/Menu" and the inner name "Title". Without a '#' the start
    // would be 8 in a text of 7, where substr throws, so it is held to 7.
    const std::string_view inner = path.substr(std::min(file.size() + 1, path.size()));
    for (const AssetFormat* format : FormatsFor(type))
        if (Ref<Object> asset = Select(LoadAs(file, *format), inner, type))
            return asset;
    return nullptr;
}

Ref<Object> AssetLibrary::LoadAs(const std::string& path, const AssetFormat& format)
{
    const std::pair key(path, &format);
    const auto keep = [&](const Ref<Object>& asset) { loaded[key] = {asset, asset}; };

    const auto known = loaded.find(key);
    // A released asset that is still in use is owned again from here on; one that has died is
    // decoded anew below.
    if (known != loaded.end() && known->second.asset)
        return known->second.owned = known->second.asset.Lock();

    std::optional<AssetFile> file = OpenOwn(path, format);
    if (!file)
        return nullptr;
    // Lets decode enter its object before it is finished, so that a load of the same path from
    // within finds it. The callback refers to locals of this call and must not outlive it.
    file->publish = keep;
    try
    {
        const Ref<Object> asset = format.decode(*file);
        keep(asset);
        return asset;
    }
    catch (...)
    {
        // An object published before the failure must not be found by the next load.
        loaded.erase(key);
        throw;
    }
}

std::vector<Ref<Object>> AssetLibrary::LoadAll(std::string_view folder, const Type& type)
{
    // The slash keeps "UI" from matching "UIOld/Menu"; an empty folder matches every name.
    const std::string prefix = std::string(folder) + (folder.empty() || folder.ends_with('/') ? "" : "/");
    const std::vector<const AssetFormat*> formats = FormatsFor(type);

    std::vector<Ref<Object>> assets;
    for (const std::string& name : FileNames())
    {
        const auto format = std::ranges::find_if(formats, [&](auto* each) { return name.ends_with(each->extension); });
        if (!name.starts_with(prefix) || format == formats.end())
            continue;
        const std::string path = name.substr(0, name.size() - (*format)->extension.size());
        if (Ref<Object> asset = Select(LoadAs(path, **format), {}, type))
            assets.push_back(std::move(asset));
    }
    return assets;
}

void AssetLibrary::Release(const Object* asset)
{
    for (auto& [key, entry] : loaded)
        if (entry.owned == asset)
            entry.owned = nullptr;
}

void AssetLibrary::ReleaseUnused()
{
    for (auto& [key, entry] : loaded)
        if (!Is<SceneObject>(entry.owned))
            entry.owned = nullptr;
}

std::vector<Ref<Object>> AssetLibrary::TakeLoaded()
{
    std::vector<Ref<Object>> assets;
    // The old map lives until the loop ends, so objects that only the library kept can still be
    // locked.
    for (const auto& [key, entry] : std::exchange(loaded, {}))
        if (entry.asset)
            assets.push_back(entry.asset.Lock());
    return assets;
}

std::optional<AssetFile> AssetLibrary::Open(const std::string& path, std::string_view extension)
{
    std::optional<AssetFile> own = OpenOwn(path, extension);
    return own || !behind ? std::move(own) : behind->Open(path, extension);
}

std::optional<AssetValue> AssetLibrary::OpenTree(const std::string& path, std::string_view extension)
{
    const std::string name = path + std::string(extension);
    if (const auto found = trees.find(name); found != trees.end())
        return found->second;
    // A failed parse throws before anything is stored. A tree from behind is not stored here
    // either, but in the library that has the file.
    if (const std::optional<AssetFile> own = OpenOwn(path, extension))
        return trees.emplace(name, own->Json()).first->second;
    return behind ? behind->OpenTree(path, extension) : std::nullopt;
}

void AssetLibrary::ForgetTrees()
{
    trees.clear();
}

std::optional<AssetFile> AssetLibrary::OpenOwn(const std::string& path, const AssetFormat& format)
{
    const std::string name = path + std::string(format.extension);
    if (format.isReadInPlace && IsSafeName(name))
        if (Ref<MappedFile> mapped = MapFile(name))
            return AssetFile(*this, path, name, {}, std::move(mapped));
    return OpenOwn(path, format.extension);
}

Ref<MappedFile> AssetLibrary::MapFile(const std::string&) const
{
    return nullptr;
}

std::optional<AssetFile> AssetLibrary::OpenOwn(const std::string& path, std::string_view extension)
{
    const std::string name = path + std::string(extension);
    // A refused name counts as a missing file, and ReadFile never sees it.
    std::optional<std::string> content = IsSafeName(name) ? ReadFile(name) : std::nullopt;
    if (!content)
        return std::nullopt;
    return AssetFile(*this, path, name, std::move(*content));
}

} // namespace fizzmere

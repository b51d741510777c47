/*
 * Unpacks a whole zip archive into memory at construction and then serves assets from that map of
 * names to contents. The constructor throws on the first thing wrong, and the two static loaders
 * turn that into a warning and a null result. LoadAsset and Contains share FindPaths, which
 * matches names against the extensions that FormatsFor gives for a type. Unload empties the map,
 * so nothing can be read from the bundle afterwards.
 */
#include "engine/resources/AssetBundle.h"

#include "core/types/Type.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/resources/AssetError.h"
#include "engine/resources/AssetFormat.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Files.h"

#include <zip.h>

#include <memory>

namespace fizzmere {

namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// The archive reads straight from `zip`, which is not copied and must outlive it. An opened
// archive owns its source; when opening fails, the source is still ours to free. An empty input
// gives a null archive.
Archive OpenArchive(std::string_view zip)
{
    zip_source_t* source = zip.empty() ? nullptr : zip_source_buffer_create(zip.data(), zip.size(), 0, nullptr);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, zip_discard);
    if (!archive)
        zip_source_free(source);
    return archive;
}

/// Nothing when the entry is not what its header says.
std::optional<std::string> Inflate(zip_t& archive, const zip_stat_t& entry)
{
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(&archive, entry.index, 0),
                                                                  zip_fclose);
    std::string content(entry.size, '\0');
    if (!file || zip_fread(file.get(), content.data(), content.size()) != std::ssize(content))
        return std::nullopt;

    // The checksum is compared only by a read that meets the end.
    char beyond = 0;
    // Only 0 passes: 1 means that the entry is longer than its header says, and a negative result
    // is a read error, such as a wrong checksum.
    return zip_fread(file.get(), &beyond, 1) == 0 ? std::optional(std::move(content)) : std::nullopt;
}

// Takes the full path or its last part, nothing between: "a/b/c" answers to "a/b/c" and "c", but
// not to "b/c". Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole path
// is compared.
bool EndsWithName(std::string_view path, std::string_view name)
{
    return path == name || path.substr(path.rfind('/') + 1) == name;
}

} // namespace

AssetBundle::AssetBundle(std::string_view zip, std::string_view sourceName) : AssetLibrary(&Resources::Library())
{
    const Archive archive = OpenArchive(zip);
    if (!archive)
        throw AssetError(sourceName, {}, "not a zip file");
    const auto count = static_cast<std::size_t>(zip_get_num_entries(archive.get(), 0));
    if (zip.size() > MaxPackedSize || count > MaxFiles)
        throw AssetError(sourceName, {}, "the bundle is too large");

    // What the remaining entries may still unpack to, all together.
    std::size_t room = MaxUnpackedSize;
    for (std::size_t index = 0; index < count; ++index)
    {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), index, 0, &entry) != 0)
            throw AssetError(sourceName, {}, "the list of files is damaged");
        const std::string name = entry.name;
        if (!IsSafeName(name))
            throw AssetError(sourceName, name, "this name leads out of the bundle");
        // Has to come before Inflate, which allocates as much as the header declares.
        if (entry.size > room)
            throw AssetError(sourceName, name, "the bundle is too large");
        if (name.ends_with('/'))
            continue;

        std::optional<std::string> content = Inflate(*archive, entry);
        if (!content)
            throw AssetError(sourceName, name, "the file is damaged");
        room -= content->size();
        // Should a name occur twice, the later entry replaces the earlier one, though both have
        // used up room.
        files[name] = std::move(*content);
    }
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(std::string_view zip, std::string_view sourceName)
{
    try
    {
        return New<AssetBundle>(zip, sourceName);
    }
    catch (const AssetError& error)
    {
        EngineLog::Warning(error.Message());
        return nullptr;
    }
}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file)
{
    try
    {
        // Asked before reading, so that an oversized file never gets into memory.
        if (std::cmp_greater(Files::Size(file), MaxPackedSize))
            throw AssetError(file.native(), {}, "the bundle is too large");
        return New<AssetBundle>(Files::ReadBytes(file), file.native());
    }
    catch (const Error& error)
    {
        // Catches any Error, not just AssetError as LoadFromMemory does, since this also covers
        // getting at the file.
        EngineLog::Warning(error.Message());
        return nullptr;
    }
}

// Tries the name as given first, then each path that FindPaths offers, until one gives an object.
Ref<Object> AssetBundle::LoadAsset(std::string_view name, const Type& type)
{
    if (Ref<Object> asset = LoadOwn(name, type))
        return asset;
    for (const std::string& path : FindPaths(name, type))
        if (Ref<Object> asset = LoadOwn(path, type))
            return asset;
    return nullptr;
}

// Looks at names only and decodes nothing, so a file that is found here may still fail to load.
bool AssetBundle::Contains(std::string_view name) const
{
    return !FindPaths(name, TypeOf<Object>()).empty();
}

// Paths come in the order of the formats, and by file name within each. A file can be listed
// twice: for a texture, "wall.repeat.png" matches ".repeat.png" as "wall" and then ".png" as
// "wall.repeat".
std::vector<std::string> AssetBundle::FindPaths(std::string_view name, const Type& type) const
{
    std::vector<std::string> paths;
    for (const AssetFormat* format : FormatsFor(type))
    {
        for (const auto& [file, content] : files)
        {
            if (!file.ends_with(format->extension))
                continue;
            const std::string_view path(file.data(), file.size() - format->extension.size());
            if (EndsWithName(file, name) || EndsWithName(path, name))
                paths.emplace_back(path);
        }
    }
    return paths;
}

void AssetBundle::Unload(Objects objects)
{
    isLoaded = false;
    files.clear();

    for (const Ref<Object>& asset : TakeLoaded())
    {
        Ref<SceneObject> root = As<SceneObject>(asset);
        // Only scene objects need a decision here. DestroyNow ends them at once; otherwise the
        // shutdown step's own reference keeps them alive.
        if (root && objects == Objects::Destroy)
            root->DestroyNow();
        else if (root) // Its users hold only weak handles, so the engine keeps it from here on.
            Engine::AddShutdownStep([root]() mutable { root = nullptr; });
    }
}

std::vector<std::string> AssetBundle::FileNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, content] : files)
        names.push_back(name);
    return names;
}

// Takes the exact name, extension included, and gives a copy, which stays valid after Unload.
std::optional<std::string> AssetBundle::ReadFile(const std::string& name) const
{
    const auto file = files.find(name);
    return file != files.end() ? std::optional(file->second) : std::nullopt;
}

} // namespace fizzmere

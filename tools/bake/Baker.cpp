/*
 * Bakes a source tree in two phases: planning walks the folders and files a recipe under each
 * output path, then making runs the recipes whose output is missing or whose fingerprint differs
 * from the ledger. The recipes fall into three stages run in order, because atlas pictures read
 * the rendered sprites and archives read the staged files. Failures become lines of text through
 * Attempt, so planning goes on past a bad entry, but one failure keeps the later stages from
 * starting. The ledger is read first and written last, and carries the fingerprints from one run
 * to the next.
 */
#include "Baker.h"

#include "Atlas.h"
#include "Picture.h"
#include "Score.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

namespace fizzmere::bake {
namespace {

bool HoldsDefinitions(const Path& file)
{
    return file.extension() == ".svg" && file.filename().string().starts_with('_');
}

std::string Zip(const Path& folder, const std::vector<Path>& files)
{
    // The archive is built beside the folder, not inside it, then read back and deleted.
    const Path scratch = Path(folder) += ".zip";
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr), zip_discard);
    if (!archive)
        throw std::runtime_error("cannot write " + scratch.string());
    for (const Path& file : files)
    {
        zip_source_t* content = zip_source_file(archive.get(), file.c_str(), 0, 0);
        const auto index = zip_file_add(archive.get(), file.lexically_relative(folder).c_str(), content, 0);
        if (index < 0)
            throw std::runtime_error(zip_strerror(archive.get()));
        // Both are packed already.
        if (file.extension() == ".png" || file.extension() == ".picture")
            zip_set_file_compression(archive.get(), index, ZIP_CM_STORE, 0);
    }
    // Closing is what reads the added files and writes the archive, so they must still exist here.
    // It frees the archive on success, hence the release below; on failure the deleter still has
    // to discard it.
    if (zip_close(archive.get()) != 0)
        throw std::runtime_error(zip_strerror(archive.get()));
    std::ignore = archive.release();

    std::string bytes = ReadFile(scratch);
    std::filesystem::remove(scratch);
    return bytes;
}

} // namespace

Baker::Baker(Path cacheFolder, Fingerprint version) : cacheFolder(std::move(cacheFolder)), version(version) {}

std::vector<std::string> Baker::Bake(const Path& source, const Path& output)
{
    ReadLedger();
    PlanFolder(source, {output}, {});
    for (const Recipes* stage : {&sprites, &files, &bundles})
        if (errors.empty())
            Make(*stage);
    // After a failure a recipe may be missing just because its source could not be planned, and
    // its earlier output would be taken for a leftover.
    if (errors.empty())
        RemoveLeftovers();
    // Written after failures too, so that the files that were made are not made again next time.
    WriteLedger();
    return errors;
}

// `shared` is a copy, so a folder's definitions reach its own entries and the folders below it,
// but not its siblings. They are added before any entry is planned, so the order of names does not
// matter.
void Baker::PlanFolder(const Path& source, const Destination& destination, SharedDefinitions shared)
{
    AddDefinitions(source, shared);
    for (const Path& entry : Entries(source))
        if (!HoldsDefinitions(entry))
            Attempt(entry, [&] { PlanEntry(entry, destination, shared); });
}

// Atlases and bundles are folders too, so their extensions are tested before is_directory. A plain
// copy leaves the baker's version out of its fingerprint, as its bytes do not depend on the baker.
void Baker::PlanEntry(const Path& source, const Destination& destination, const SharedDefinitions& shared)
{
    const Path kind = source.extension();
    Path output = destination.root / destination.folder / source.filename();
    if (kind == ".atlas")
        PlanAtlas(source, destination, shared);
    else if (kind == ".bundle")
        PlanBundle(source, output, shared);
    else if (is_directory(source))
        PlanFolder(source, {destination.root, destination.folder / source.filename()}, shared);
    else if (kind == ".svg")
    {
        const Drawing drawing(source, shared);
        const std::string form = drawing.IsPng() ? ".png" : ".picture";
        // A repeating "wave.svg" becomes "wave.repeat.picture". The fingerprint covers the
        // completed markup, so a changed shared definition also bakes the drawings that use it
        // again.
        Add(files, output.replace_extension(drawing.Repeats() ? ".repeat" + form : form),
            {source, FingerprintOf(drawing.Svg(), version),
             [drawing] { return drawing.IsPng() ? drawing.Render().ToPng() : ToPicture(drawing.Render()); }});
    }
    else if (kind == ".score")
    {
        const std::string text = ReadFile(source);
        Add(files, output.replace_extension(".wav"),
            {source, FingerprintOf(text, version), [text] { return Score(text).ToWav(); }});
    }
    else
        Add(files, output, {source, FingerprintOf(ReadFile(source)), [source] { return ReadFile(source); }});
}

void Baker::PlanAtlas(const Path& source, const Destination& destination, const SharedDefinitions& shared)
{
    std::vector<Drawing> drawings;
    CollectSprites(source, shared, drawings);

    Fingerprint fingerprint = version;
    for (const Drawing& drawing : drawings)
    {
        fingerprint = FingerprintOf(drawing.File().stem().string() + drawing.Svg(), fingerprint);
        // The file's name already hashes the markup, so the version is enough of a fingerprint.
        // Drawings with equal markup share one file: try_emplace keeps the first recipe where Add
        // would throw.
        sprites.try_emplace(SpriteFile(drawing), drawing.File(), version,
                            [drawing] { return drawing.Render().ToPng(); });
    }

    // Both recipes below share this one packing, so the picture and the described positions agree.
    // The loop above has to come first, since the drawings are moved away here.
    const auto atlas = std::make_shared<Atlas>(std::move(drawings));
    const Path resource = destination.folder / source.stem();
    auto rendered = [this](const Drawing& drawing) { return Image::FromPng(ReadFile(SpriteFile(drawing))); };
    Add(files, (destination.root / resource) += ".picture",
        {source, fingerprint, [atlas, rendered] { return ToPicture(atlas->Compose(rendered)); }});
    Add(files, (destination.root / resource) += ".asset",
        {source, fingerprint, [atlas, resource] { return atlas->Describe(resource.string()); }});
}

void Baker::PlanBundle(const Path& source, const Path& output, const SharedDefinitions& shared)
{
    // The hash has a fixed width, so no staging folder's name begins with that of another, which
    // the prefix test below relies on.
    const Path staging = cacheFolder / "bundles" / fmt::format("{:016x}", FingerprintOf(output.string()));
    PlanFolder(source, {staging}, shared);

    Fingerprint fingerprint = version;
    std::vector<Path> contents;
    for (const auto& [file, recipe] : files)
        if (file.string().starts_with(staging.string()))
        {
            // Mixes in path and fingerprint of each staged file, so adding, renaming, removing or
            // changing one makes the archive due. The map's order keeps the result stable.
            fingerprint = FingerprintOf(file.string(), fingerprint ^ recipe.fingerprint);
            contents.push_back(file);
        }
    Add(bundles, output, {source, fingerprint, [staging, contents] { return Zip(staging, contents); }});
}

// Drawings of subfolders join the same flat list, so their names must differ across the whole
// atlas.
void Baker::CollectSprites(const Path& folder, SharedDefinitions shared, std::vector<Drawing>& drawings)
{
    AddDefinitions(folder, shared);
    for (const Path& entry : Entries(folder))
    {
        if (is_directory(entry))
            CollectSprites(entry, shared, drawings);
        else if (!HoldsDefinitions(entry))
            Attempt(entry, [&] { drawings.emplace_back(entry, shared); });
    }
}

void Baker::AddDefinitions(const Path& folder, SharedDefinitions& shared)
{
    for (const Path& entry : Entries(folder))
        if (HoldsDefinitions(entry))
            Attempt(entry, [&] { shared.Add(entry); });
}

// Two sources can claim one output, as "a.svg" and "a.picture" do. The first keeps it and the
// second is reported.
void Baker::Add(Recipes& recipes, const Path& output, Recipe recipe)
{
    if (const auto [existing, added] = recipes.emplace(output, std::move(recipe)); !added)
        throw std::runtime_error("bakes to the same file as " + existing->second.source.string());
}

void Baker::Make(const Recipes& recipes)
{
    std::vector<const Recipes::value_type*> due;
    // The lookup also creates missing entries, with fingerprint 0. The workers then find every key
    // through at() and each changes a different value, so the map needs no lock.
    for (const auto& entry : recipes)
        if (ledger[entry.first] != entry.second.fingerprint || !exists(entry.first))
            due.push_back(&entry);

    std::atomic<std::size_t> next = 0;
    auto work = [&] {
        for (std::size_t i = next++; i < due.size(); i = next++)
        {
            const auto& [output, recipe] = *due[i];
            Attempt(recipe.source, [&] {
                WriteFile(output, recipe.make());
                // Set after the write has succeeded, so a file that fails stays due.
                ledger.at(output) = recipe.fingerprint;
            });
        }
    };
    // Leaving the function joins the workers, before the locals that they use are destroyed and
    // before the next stage starts. Three due files on eight hardware threads start three workers.
    std::vector<std::jthread> workers;
    while (workers.size() < std::min<std::size_t>(due.size(), std::max(std::thread::hardware_concurrency(), 1u)))
        workers.emplace_back(work);
}

void Baker::ReadLedger()
{
    std::ifstream stream(cacheFolder / "ledger");
    Fingerprint fingerprint = 0;
    // Takes the rest of the line as the path, so paths may contain spaces. Without a ledger the
    // map stays empty and everything is due.
    for (std::string file; stream >> fingerprint && std::getline(stream >> std::ws, file);)
        ledger[file] = fingerprint;
}

void Baker::RemoveLeftovers()
{
    // Deletes what an earlier run made and no recipe makes now, such as the output of a renamed
    // source. Files that the ledger does not list are left alone.
    std::erase_if(ledger, [&](const auto& entry) {
        const Path& file = entry.first;
        if (sprites.contains(file) || files.contains(file) || bundles.contains(file))
            return false;
        std::filesystem::remove(file);
        return true;
    });
}

void Baker::WriteLedger() const
{
    std::string text;
    for (const auto& [file, fingerprint] : ledger)
        text += fmt::format("{} {}\n", fingerprint, file.string());
    WriteFile(cacheFolder / "ledger", text);
}

Path Baker::SpriteFile(const Drawing& drawing) const
{
    return cacheFolder / "sprites" / fmt::format("{:016x}.png", FingerprintOf(drawing.Svg()));
}

void Baker::Attempt(const Path& source, const std::function<void()>& work)
{
    try
    {
        work();
    }
    catch (const std::exception& error)
    {
        // Workers of Make may fail at the same time, and they share the list of errors.
        static std::mutex mutex;
        const std::scoped_lock lock(mutex);
        errors.push_back(fmt::format("{}: {}", source.string(), error.what()));
    }
}

} // namespace fizzmere::bake

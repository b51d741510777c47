#pragma once

#include "Drawing.h"
#include "Files.h"

#include <functional>
#include <map>
#include <set>

namespace fizzmere::bake {

/// Turns a folder of assets as they are written into the folder that the game reads, redoing only what changed.
class Baker
{
public:
    /// `version` identifies the baker itself: another one bakes everything again.
    Baker(Path cacheFolder, Fingerprint version);

    /// Returns one line for each file that could not be baked.
    std::vector<std::string> Bake(const Path& source, const Path& output);

private:
    /// How to make one file.
    struct Recipe
    {
        Path source;
        Fingerprint fingerprint;
        std::function<std::string()> make;
    };

    /// By the file that they make.
    using Recipes = std::map<Path, Recipe>;

    /// The folder that resource paths start from, and the path below it of the one being planned.
    struct Destination
    {
        Path root;
        Path folder;
    };

    void PlanFolder(const Path& source, const Destination& destination, SharedDefinitions shared);
    void PlanEntry(const Path& source, const Destination& destination, const SharedDefinitions& shared);
    void PlanAtlas(const Path& source, const Destination& destination, const SharedDefinitions& shared);
    void PlanBundle(const Path& source, const Path& output, const SharedDefinitions& shared);
    void CollectSprites(const Path& folder, SharedDefinitions shared, std::vector<Drawing>& drawings);
    void AddDefinitions(const Path& folder, SharedDefinitions& shared);
    static void Add(Recipes& recipes, const Path& output, Recipe recipe);

    /// Makes, side by side, the files that are missing or out of date.
    void Make(const Recipes& recipes);
    void ReadLedger();
    void RemoveLeftovers();
    void WriteLedger() const;

    Path SpriteFile(const Drawing& drawing) const;

    /// Runs `work`, noting a failure under the name of `source`.
    void Attempt(const Path& source, const std::function<void()>& work);

    Path cacheFolder;
    Fingerprint version;

    // Each stage reads what the one before made.
    Recipes sprites;
    Recipes files;
    Recipes bundles;

    /// What each file made so far was made from.
    std::map<Path, Fingerprint> ledger;
    std::vector<std::string> errors;
};

} // namespace fizzmere::bake

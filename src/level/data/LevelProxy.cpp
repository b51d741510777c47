/*
 * Resolves a map and a path of indices to a level anew for each question. Questions about the
 * level go through `LevelCollection` or `Stub`, which walk the path from the root database and may
 * load nested groups on the way. The player's points and stars take a shorter route: the root
 * database is handed the whole proxy and finds the record. The setters only change that record,
 * and `SaveSessionAccomplishment` also saves it.
 */
#include "level/data/LevelProxy.h"

#include "core/Error.h"
#include "core/text/Unicode.h"
#include "level/data/LevelDatabaseCollection.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/features/FeatureManager.h"

#include <fmt/format.h>

#include <span>

namespace fizzmere::level {

const LevelProxy LevelProxy::Invalid;

LevelProxy::Path::Path(std::span<const int> indices)
{
    // Only one of the two stores is in use at a time. Three indices fit inline; with four, all go
    // to `spilled` and `size` stays 0. The other methods tell which store counts by whether
    // `spilled` is empty.
    if (indices.size() > inlined.size())
        spilled.assign(indices.begin(), indices.end());
    else
        size = static_cast<std::size_t>(std::ranges::copy(indices, inlined.begin()).out - inlined.begin());
}

void LevelProxy::Path::Append(int index)
{
    if (spilled.empty() && size < inlined.size())
    {
        inlined[size++] = index;
        return;
    }
    // The fourth index moves the whole path to the heap: 1, 2, 3 are copied, then 4 is added.
    // `size` stays at 3 and is not read while `spilled` has content.
    if (spilled.empty())
        spilled.assign(inlined.begin(), inlined.begin() + static_cast<std::ptrdiff_t>(size));
    spilled.push_back(index);
}

void LevelProxy::Path::AddToLast(int offset)
{
    std::span<int> indices = spilled.empty() ? std::span(inlined.data(), size) : std::span<int>(spilled);
    At(indices, std::ssize(indices) - 1) += offset;
}

LevelProxy::LevelProxy(map::MapIdentifier mapIdentifier, Path indexPath)
    : mapIdentifier(std::move(mapIdentifier)), indexPath(std::move(indexPath))
{}

LevelProxy::LevelProxy(map::MapIdentifier mapIdentifier, std::initializer_list<int> indexPath)
    : LevelProxy(std::move(mapIdentifier), Path(indexPath))
{}

LevelProxy::LevelProxy(const LevelDatabase& root, std::initializer_list<int> indexPath)
    : LevelProxy(root.GetMapAndLevelsIdentifier(), Path(indexPath))
{}

bool LevelProxy::operator==(const LevelProxy& other) const
{
    return mapIdentifier == other.mapIdentifier && Index() == other.Index();
}

bool LevelProxy::IsValid() const
{
    // Can load the groups on the path, but not the entry itself.
    const Ref<ILevelCollection> collection = LevelCollection();
    return collection && collection->ValidateLevelIndex(Index());
}

LevelProxy LevelProxy::Neighbour(int offset) const
{
    // Stays within the same collection and checks no range: the step before index 0 gives -1, and
    // the step past a group's last entry does not lead on to the next group.
    LevelProxy neighbour = *this;
    neighbour.indexPath.AddToLast(offset);
    return neighbour;
}

LevelProxy LevelProxy::CreateChildProxy(int childIndex) const
{
    LevelProxy child = *this;
    child.indexPath.Append(childIndex);
    return child;
}

LevelProxy LevelProxy::CreateParentProxy() const
{
    const std::span<const int> path = IndexPath();
    // An entry directly in the root database has no parent entry.
    if (path.size() < 2)
        return Invalid;
    return {mapIdentifier, Path(path.first(path.size() - 1))};
}

Ref<LevelDatabase> LevelProxy::RootDatabase() const
{
    if (mapIdentifier == map::MapIdentifier::Empty)
        return nullptr;
    return LevelDatabaseCollection::Instance()->GetLevelDatabase<LevelDatabase>(mapIdentifier);
}

// For the path 4, 2 it visits the root, loads the root's entry 4 and visits that as a collection.
// The last index, 2, is not looked up, so a result does not mean that the entry exists.
template <class Visit>
Ref<ILevelCollection> LevelProxy::TryToTraverseAndLoadCollections(Visit visit) const
{
    const std::span<const int> path = IndexPath();
    Ref<ILevelCollection> collection = RootDatabase();
    // Written as `depth + 1` because `path.size() - 1` would wrap around for an empty path.
    for (std::size_t depth = 0; collection && depth + 1 < path.size(); ++depth)
    {
        visit(collection);
        if (path[depth] < 0 || path[depth] >= std::ssize(collection->LevelStubs()))
            return nullptr;

        const Ref<LevelStub>& stub = At(collection->LevelStubs(), path[depth]);
        stub->Load(*collection);
        // An entry that is not a collection gives null here, which ends the loop: the path leads
        // nowhere.
        collection = As<ILevelCollection>(stub->GetLevelAsset());
    }
    if (collection)
        visit(collection);
    return collection;
}

Ref<ILevelCollection> LevelProxy::LevelCollection() const
{
    return TryToTraverseAndLoadCollections([](const Ref<ILevelCollection>&) {});
}

Ref<LevelStub> LevelProxy::Stub() const
{
    const Ref<ILevelCollection> collection = LevelCollection();
    return collection && collection->ValidateLevelIndex(Index()) ? At(collection->LevelStubs(), Index()) : nullptr;
}

Ref<LevelMetaData> LevelProxy::GetLevelMetaData() const
{
    const Ref<LevelStub> stub = Stub();
    return stub ? stub->MetaData() : nullptr;
}

Ref<LevelCollectionEntry> LevelProxy::LevelAsset() const
{
    const Ref<LevelStub> stub = Stub();
    if (!stub)
        throw Error(ErrorKind::InvalidOperation, "Level Proxy is invalid, unable to load!");

    // The collection is passed along because it decides whether the asset comes from a bundle or
    // from the resources.
    stub->Load(*LevelCollection());
    if (!IsValid())
        throw Error(ErrorKind::InvalidOperation, "Level Proxy is invalid, unable to retrieve LevelAsset!");
    return stub->GetLevelAsset();
}

std::string LevelProxy::LevelAssetName() const
{
    const Ref<LevelStub> stub = Stub();
    return stub ? stub->AssetName() : "Invalid";
}

int LevelProxy::HumanNumber() const
{
    const Ref<ILevelCollection> collection = LevelCollection();
    return collection ? collection->GetHumanNumber(*this) : -1;
}

LevelDifficulty LevelProxy::GetLevelDifficulty() const
{
    // The path length matters because the root is asked by the last index alone: for the path 3, 5
    // it would answer for its own entry 5. `IsValid` also makes sure that there is a root to ask.
    return IndexPath().size() == 1 && IsValid() ? RootDatabase()->GetLevelDifficulty(Index()) : LevelDifficulty::Normal;
}

std::vector<int> LevelProxy::StarThresholds() const
{
    const Ref<LevelStub> stub = Stub();
    return stub && stub->MetaData() ? stub->starThresholds : std::vector{0, 0, 0};
}

int LevelProxy::NumberOfStarsFromPoints(int points) const
{
    const std::vector<int> thresholds = StarThresholds();
    // Counts down from the highest threshold. With 100, 200 and 300, a score of 250 misses the
    // third, meets the second and gives 2 stars. The list must hold three values, as the third is
    // read first.
    int stars = 3;
    while (stars > 0 && points < At(thresholds, stars - 1))
        --stars;
    return stars;
}

std::vector<std::string> LevelProxy::AnalyticsDescriptors() const
{
    std::vector<std::string> descriptors;
    const auto describe = [&](const Ref<ILevelCollection>& collection) {
        descriptors.push_back(collection->GetAnalyticsDescriptor());
    };
    // The walk may have described some collections before it failed. Clearing them keeps the
    // result to the whole path or nothing.
    if (!TryToTraverseAndLoadCollections(describe))
        descriptors.clear();
    return descriptors;
}

std::string LevelProxy::LevelCollectionPath() const
{
    const std::vector<std::string> descriptors = AnalyticsDescriptors();
    // The root's descriptor is skipped, so root, a, b gives "a/b". The test for an empty list
    // comes first because `subspan(1)` needs at least one element.
    return descriptors.empty() ? "" : fmt::to_string(fmt::join(std::span(descriptors).subspan(1), "/"));
}

std::string LevelProxy::GetContextWithFeatures() const
{
    std::vector<std::string> context = AnalyticsDescriptors();
    // Outside the main map, the context is the root's descriptor alone. On the main map it is the
    // whole path followed by the types of the active features.
    if (!Is<MainLevelDatabase>(RootDatabase()))
        return context.empty() ? "" : context.front();

    if (const Ref<liveops::FeatureManager> features = liveops::FeatureManager::Instance())
        std::ranges::move(features->GetAllMainMapActiveFeatureTypes(), std::back_inserter(context));
    return fmt::to_string(fmt::join(context, ","));
}

LevelAccomplishment* LevelProxy::GetLevelData(bool createIfNotExisting) const
{
    const Ref<LevelDatabase> root = RootDatabase();
    return root ? root->GetLevelData(createIfNotExisting, *this) : nullptr;
}

std::optional<LevelAccomplishment> LevelProxy::ReadLevelData() const
{
    const Ref<LevelDatabase> root = RootDatabase();
    return root ? root->ReadLevelData(*this) : std::nullopt;
}

int LevelProxy::Points() const
{
    const std::optional<LevelAccomplishment> result = ReadLevelData();
    return result ? result->points : 0;
}

int LevelProxy::Stars() const
{
    const std::optional<LevelAccomplishment> result = ReadLevelData();
    return result ? result->stars : 0;
}

int LevelProxy::GetHardStars() const
{
    return MainProgressionManager::Instance()->GetHardStars(*this);
}

void LevelProxy::SetPoints(int points) const
{
    // Creates the record if there is none yet. Without a record to write to, nothing happens.
    if (LevelAccomplishment* stored = GetLevelData(true))
        stored->points = points;
}

void LevelProxy::SetStars(int stars) const
{
    if (LevelAccomplishment* stored = GetLevelData(true))
        stored->stars = stars;
}

void LevelProxy::SaveSessionAccomplishment(int newPoints, bool forceOverWriteResult) const
{
    const int stars = NumberOfStarsFromPoints(newPoints);
    // Points and stars are compared separately, so each keeps its own best. If 900 points once
    // earned 3 stars and the thresholds are now 500, 1000 and 1500, a score of 1200 raises the
    // points but is worth 2 stars, and the 3 stars stay.
    if (forceOverWriteResult || newPoints > Points())
        SetPoints(newPoints);
    if (forceOverWriteResult || stars > Stars())
        SetStars(stars);
    // Saves even when neither value rose. This needs a map that has a database.
    RootDatabase()->Save();
}

void LevelProxy::CheatComplete() const
{
    // Any points above 0 make `IsCompleted` true, which also unlocks the next level. The level's
    // own thresholds are not consulted.
    SetPoints(100);
    SetStars(3);
}

std::string LevelProxy::ToString() const
{
    // A nested path shows all its indices: 4, 2 on the map "Main" gives "Main_4_2".
    return fmt::format("{}_{}", mapIdentifier.ToString(), fmt::join(IndexPath(), "_"));
}

} // namespace fizzmere::level

namespace fizzmere::level {

std::int32_t LevelProxy::GetHashCode() const
{
    return DeterministicStringHash(ToString());
}

} // namespace fizzmere::level

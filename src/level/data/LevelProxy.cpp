#include "level/data/LevelProxy.h"

#include "core/Error.h"
#include "level/data/LevelDatabaseCollection.h"
#include "level/data/MainProgressionManager.h"

#include <fmt/format.h>

#include <span>

namespace fizzmere::level {

const LevelProxy LevelProxy::Invalid;

LevelProxy::LevelProxy(map::MapIdentifier mapIdentifier, std::vector<int> indexPath)
    : mapIdentifier(std::move(mapIdentifier)), indexPath(std::move(indexPath))
{}

LevelProxy::LevelProxy(const LevelDatabase& root, std::vector<int> indexPath)
    : LevelProxy(root.GetMapAndLevelsIdentifier(), std::move(indexPath))
{}

bool LevelProxy::operator==(const LevelProxy& other) const
{
    return mapIdentifier == other.mapIdentifier && Index() == other.Index();
}

bool LevelProxy::IsValid() const
{
    const Ref<ILevelCollection> collection = LevelCollection();
    return collection && collection->ValidateLevelIndex(Index());
}

LevelProxy LevelProxy::Neighbour(int offset) const
{
    LevelProxy neighbour = *this;
    At(neighbour.indexPath, std::ssize(indexPath) - 1) += offset;
    return neighbour;
}

LevelProxy LevelProxy::CreateChildProxy(int childIndex) const
{
    LevelProxy child = *this;
    child.indexPath.push_back(childIndex);
    return child;
}

LevelProxy LevelProxy::CreateParentProxy() const
{
    if (indexPath.size() < 2)
        return Invalid;
    return {mapIdentifier, {indexPath.begin(), indexPath.end() - 1}};
}

Ref<LevelDatabase> LevelProxy::RootDatabase() const
{
    if (mapIdentifier == map::MapIdentifier::Empty)
        return nullptr;
    return LevelDatabaseCollection::Instance()->GetLevelDatabase<LevelDatabase>(mapIdentifier);
}

std::vector<Ref<ILevelCollection>> LevelProxy::TraverseAndLoadCollections() const
{
    std::vector<Ref<ILevelCollection>> collections{RootDatabase()};
    for (std::size_t depth = 0; collections.back() && depth + 1 < indexPath.size(); ++depth)
    {
        const Ref<ILevelCollection> parent = collections.back();
        if (indexPath[depth] < 0 || indexPath[depth] >= std::ssize(parent->LevelStubs()))
            return {};

        const Ref<LevelStub>& stub = At(parent->LevelStubs(), indexPath[depth]);
        stub->Load(*parent);
        collections.push_back(As<ILevelCollection>(stub->GetLevelAsset()));
    }
    if (!collections.back())
        return {};
    return collections;
}

Ref<ILevelCollection> LevelProxy::LevelCollection() const
{
    const auto collections = TraverseAndLoadCollections();
    return collections.empty() ? nullptr : collections.back();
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
        throw Error("Level Proxy is invalid, unable to load!");

    stub->Load(*LevelCollection());
    if (!IsValid())
        throw Error("Level Proxy is invalid, unable to retrieve LevelAsset!");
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
    return indexPath.size() == 1 && IsValid() ? RootDatabase()->GetLevelDifficulty(Index()) : LevelDifficulty::Normal;
}

std::vector<int> LevelProxy::StarThresholds() const
{
    const Ref<LevelStub> stub = Stub();
    return stub && stub->MetaData() ? stub->starThresholds : std::vector{0, 0, 0};
}

int LevelProxy::NumberOfStarsFromPoints(int points) const
{
    const std::vector<int> thresholds = StarThresholds();
    int stars = 3;
    while (stars > 0 && points < At(thresholds, stars - 1))
        --stars;
    return stars;
}

std::vector<std::string> LevelProxy::AnalyticsDescriptors() const
{
    std::vector<std::string> descriptors;
    for (const Ref<ILevelCollection>& collection : TraverseAndLoadCollections())
        descriptors.push_back(collection->GetAnalyticsDescriptor());
    return descriptors;
}

std::string LevelProxy::LevelCollectionPath() const
{
    const std::vector<std::string> descriptors = AnalyticsDescriptors();
    return descriptors.empty() ? "" : fmt::to_string(fmt::join(std::span(descriptors).subspan(1), "/"));
}

std::string LevelProxy::GetContextWithFeatures() const
{
    const std::vector<std::string> context = AnalyticsDescriptors();
    if (!Is<MainLevelDatabase>(RootDatabase()))
        return context.empty() ? "" : context.front();

    // TODO(live-features): append the types of the active main-map features.
    return fmt::to_string(fmt::join(context, ","));
}

LevelAccomplishment* LevelProxy::GetLevelData(bool createIfNotExisting) const
{
    const Ref<LevelDatabase> root = RootDatabase();
    return root ? root->GetLevelData(createIfNotExisting, *this) : nullptr;
}

int LevelProxy::Points() const
{
    const LevelAccomplishment* stored = GetLevelData(false);
    return stored ? stored->points : 0;
}

int LevelProxy::Stars() const
{
    const LevelAccomplishment* stored = GetLevelData(false);
    return stored ? stored->stars : 0;
}

int LevelProxy::GetHardStars() const
{
    return MainProgressionManager::Instance()->GetHardStars(*this);
}

void LevelProxy::SetPoints(int points) const
{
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
    if (forceOverWriteResult || newPoints > Points())
        SetPoints(newPoints);
    if (forceOverWriteResult || stars > Stars())
        SetStars(stars);
    RootDatabase()->Save();
}

void LevelProxy::CheatComplete() const
{
    SetPoints(100);
    SetStars(3);
}

void LevelProxy::CheatUnComplete() const
{
    SetPoints(0);
    SetStars(0);
}

std::string LevelProxy::ToString() const
{
    return fmt::format("{}_{}", mapIdentifier.ToString(), fmt::join(indexPath, "_"));
}

} // namespace fizzmere::level

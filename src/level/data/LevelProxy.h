#pragma once

#include "core/object/Ref.h"
#include "level/data/LevelDifficulty.h"
#include "map/MapIdentifier.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

// Names one level of one map, and answers for it from the current database: its data, state and the player's results.

namespace fizzmere::level {

class ILevelCollection;
class LevelCollectionEntry;
class LevelDatabase;
class LevelMetaData;
class LevelStub;

/// A player's best result on one level.
struct LevelAccomplishment
{
    int stars = 0;
    int points = 0;

    bool operator==(const LevelAccomplishment&) const = default;
};

/// Names one level: a map, and the indices that lead from the map's database through nested groups to an entry.
/// It is a value that never changes and holds no level data: every question is answered by the current database.
class LevelProxy
{
public:
    static constexpr int INVALID_INDEX = -1;

    /// The same as a default proxy.
    static const LevelProxy Invalid;

    LevelProxy() = default;
    LevelProxy(map::MapIdentifier mapIdentifier, std::initializer_list<int> indexPath);
    LevelProxy(const LevelDatabase& root, std::initializer_list<int> indexPath);

    /// Compares the map and the last index only.
    bool operator==(const LevelProxy& other) const;

    const map::MapIdentifier& Map() const { return mapIdentifier; }
    std::span<const int> IndexPath() const { return indexPath.Indices(); }

    /// The place within the collection that holds the entry.
    int Index() const { return IndexPath().empty() ? INVALID_INDEX : IndexPath().back(); }
    bool IsValid() const;

    // Any of these may be invalid.
    LevelProxy PreviousLevel() const { return Neighbour(-1); }
    LevelProxy NextLevel() const { return Neighbour(1); }
    LevelProxy CreateChildProxy(int childIndex) const;
    LevelProxy CreateParentProxy() const;

    /// Null when the map has no database.
    Ref<LevelDatabase> RootDatabase() const;

    /// The innermost collection; null when the path leads nowhere.
    Ref<ILevelCollection> LevelCollection() const;

    /// Null for an invalid proxy.
    Ref<LevelMetaData> GetLevelMetaData() const;

    /// Loads the entry. Throws for an invalid proxy.
    Ref<LevelCollectionEntry> LevelAsset() const;
    std::string LevelAssetName() const;

    /// The number that the player sees; -1 for an invalid proxy.
    int HumanNumber() const;
    std::string DisplayName() const { return std::to_string(HumanNumber()); }

    /// Levels inside a group are never hard.
    LevelDifficulty GetLevelDifficulty() const;
    bool IsHard() const { return GetLevelDifficulty() == LevelDifficulty::Hard; }

    /// The points for one, two and three stars.
    std::vector<int> StarThresholds() const;
    int NumberOfStarsFromPoints(int points) const;

    /// Of every collection on the path, the root first.
    std::vector<std::string> AnalyticsDescriptors() const;

    /// The descriptors below the root, joined with "/".
    std::string LevelCollectionPath() const;
    std::string GetContextWithFeatures() const;

    /// The stored record, which is good until the next change of the store. Null when there is none.
    LevelAccomplishment* GetLevelData(bool createIfNotExisting) const;

    /// A copy of the result, also from a database that stores nothing. None when there is none.
    std::optional<LevelAccomplishment> ReadLevelData() const;
    int Points() const;
    int Stars() const;
    int GetHardStars() const;
    bool IsCompleted() const { return Points() > 0; }
    bool IsUnlocked() const { return Index() == 0 || PreviousLevel().IsCompleted(); }

    /// Unless forced, neither the points nor the stars go down.
    void SaveSessionAccomplishment(int newPoints, bool forceOverWriteResult = false) const;

    // These change the stored result without saving it.
    void SetPoints(int points) const;
    void SetStars(int stars) const;
    void CheatComplete() const;

    /// Such as "Main_12".
    std::string ToString() const;

    /// The string hash of `ToString`, so unlike equality it covers the whole path.
    std::int32_t GetHashCode() const;

private:
    /// The paths in use hold one or two indices. Those stay inside the proxy, so that copying one, as the map and the
    /// flows do all the time, takes nothing from the heap; a longer path is held on the heap whole.
    class Path
    {
    public:
        Path(std::span<const int> indices);
        Path(std::initializer_list<int> indices) : Path(std::span(indices.begin(), indices.size())) {}

        std::span<const int> Indices() const
        {
            return spilled.empty() ? std::span(inlined.data(), size) : std::span<const int>(spilled);
        }
        void Append(int index);
        /// The path must not be empty.
        void AddToLast(int offset);

    private:
        std::array<int, 3> inlined{};
        std::size_t size = 0;
        std::vector<int> spilled;
    };

    LevelProxy(map::MapIdentifier mapIdentifier, Path indexPath);

    LevelProxy Neighbour(int offset) const;

    /// Loads the collections on the path and gives the innermost; null when the path leads nowhere. `visit` sees each
    /// collection on the way, the root first.
    template <class Visit>
    Ref<ILevelCollection> TryToTraverseAndLoadCollections(Visit visit) const;

    /// Null for an invalid proxy.
    Ref<LevelStub> Stub() const;

    map::MapIdentifier mapIdentifier;
    Path indexPath{INVALID_INDEX};
};

} // namespace fizzmere::level

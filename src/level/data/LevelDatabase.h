#pragma once

#include "content/bundles/AvailableAssetBundles.h"
#include "level/data/LevelCollection.h"
#include "level/data/LevelProxy.h"

#include <map>
#include <typeinfo>

namespace fizzmere {
template <class T>
class TypeBuilder;
}

namespace fizzmere::level {

class ILevelDifficultyModifier;

/// A map's levels, and the store of the player's results on them.
class ILevelDatabase : public virtual Object
{
public:
    virtual std::string GetPersistedKey(const LevelProxy& level) const = 0;
    virtual void Save() = 0;

    /// The stored record, to change in place. Null when nothing is stored and nothing is to be created, and always for
    /// a database that stores nothing.
    virtual LevelAccomplishment* GetLevelData(bool createIfNotExisting, const LevelProxy& level) = 0;

    /// A copy of the result, which the caller owns: the stored record, or one that the database makes for the call.
    /// None when there is neither.
    virtual std::optional<LevelAccomplishment> ReadLevelData(const LevelProxy& level)
    {
        const LevelAccomplishment* stored = GetLevelData(false, level);
        return stored ? std::optional(*stored) : std::nullopt;
    }
    virtual void RemoveLevelData(const LevelProxy& level) = 0;
    virtual LevelProxy GetLevel(int index) const = 0;

    /// Which gate the entry is, counted from 0; -1 when it is none.
    virtual int GetGateIndex(int entryIndex) const = 0;
};

/// The settings asset that lists a map's entries. A dot index counts all of them; a non-gate index only the levels.
class LevelDatabase : public ILevelDatabase, public ILevelCollection
{
public:
    static void Describe(TypeBuilder<LevelDatabase>& type);

    static constexpr char LEVELDATABASE_POST_ASSETNAME[] = "leveldatabase";

    /// The name of a map's database inside a bundle.
    static std::string GetAssetName(const map::MapIdentifier& map)
    {
        return map.ToString() + LEVELDATABASE_POST_ASSETNAME;
    }

    std::string name;
    std::vector<Ref<LevelStub>> levelStubs;

    /// By entry. Entries beyond its end are normal.
    std::vector<LevelDifficulty> levelDifficultyList;
    std::string contentHash;
    int loopingStartIndex = 0;
    int loopingEndIndex = 0;
    int gatesQuant = 0;
    int numberOfEntriesValue = 0;

    /// None for the copy in the resources.
    std::optional<content::AssetBundleInfo> assetBundleInfo;

    void Initialize(Ref<ILevelDifficultyModifier> modifier) { levelDifficultyModifier = std::move(modifier); }

    virtual map::MapIdentifier GetMapAndLevelsIdentifier() const = 0;

    /// In tenths, for a level inside a gate; otherwise 0.
    virtual double GetGateProgress(const LevelProxy& level) const = 0;
    virtual LevelDifficulty GetLevelDifficulty(int entryIndex) const;

    int GetGateIndex(int entryIndex) const override;
    int NumberOfAvailableLevels() const override { return static_cast<int>(levelStubs.size()); }
    int GetHumanNumber(const LevelProxy& proxy) const override;
    const std::vector<Ref<LevelStub>>& LevelStubs() const override { return levelStubs; }
    Ref<AssetBundle> GetAssetBundle() const override { return assetBundle.Lock(); }
    void SetAssetBundle(Ref<AssetBundle> bundle) override { assetBundle = bundle; }
    bool ValidateLevelIndex(int index) const override { return index >= 0 && index < std::ssize(levelStubs); }
    int NumberOfEntries() const override { return numberOfEntriesValue; }
    int GetLoopedAssetIndex(int index) const override { return index; }
    std::string ToString() const override { return name; }

    double GetLevelProgress(const LevelProxy& level) const { return GetHumanNumber(level) + GetGateProgress(level); }

    // Both remember their answers by the proxy's index alone, whatever kind of entry they were asked to skip.
    int NonGateIndexToDotIndex(const LevelProxy& level, const std::type_info& skipped = typeid(GateMetaData)) const;
    int DotIndexToNonGateIndex(const LevelProxy& level, const std::type_info& skipped = typeid(GateMetaData)) const;

    std::string AssetBundleFilenameForAnalytics() const { return assetBundleInfo ? assetBundleInfo->filename : ""; }
    std::string AssetBundleURL() const { return assetBundleInfo ? assetBundleInfo->url : ""; }

    /// From the bundle's file name, or the game's version for the copy in the resources; -1 when it has none.
    int DatabaseRevision() const;

protected:
    /// For a database of nested collections: the number of the stub at the proxy's index in its innermost
    /// collection; -1 without a collection.
    static int HumanNumberInItsCollection(const LevelProxy& proxy);

private:
    Ref<ILevelDifficultyModifier> levelDifficultyModifier;

    /// The bundle owns the assets that it has loaded.
    Weak<AssetBundle> assetBundle;
    mutable std::map<int, int> nonGateIndexToDotIndexCache;
    mutable std::map<int, int> dotIndexToNonGateIndexCache;
};

/// A database whose entries are sequences of levels, which are played one at a time.
class SequenceLevelDatabase : public LevelDatabase
{
public:
    virtual int GetSequenceIndex() const = 0;
    int SequenceIndexModulo() const;

    /// A level of the current sequence.
    LevelProxy GetLevel(int index) const override;

    /// The length of the first sequence.
    int NumberOfAvailableLevels() const override;
};

} // namespace fizzmere::level

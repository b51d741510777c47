#pragma once

#include "level/data/LevelCollectionEntry.h"
#include "level/data/LevelStub.h"

namespace fizzmere {
class AssetBundle;
}

namespace fizzmere::level {

class LevelProxy;

/// A list of entries: a level database, or a group inside one.
class ILevelCollection : public virtual Object
{
public:
    virtual int NumberOfAvailableLevels() const = 0;
    virtual int GetHumanNumber(const LevelProxy& proxy) const = 0;
    virtual const std::vector<Ref<LevelStub>>& LevelStubs() const = 0;

    /// The bundle that the entries are loaded from; null for the game's resources.
    virtual Ref<AssetBundle> GetAssetBundle() const = 0;
    virtual void SetAssetBundle(Ref<AssetBundle> bundle) = 0;

    virtual bool ValidateLevelIndex(int index) const = 0;
    virtual int NumberOfEntries() const = 0;
    virtual std::string GetAnalyticsDescriptor() const = 0;
    virtual int GetLoopedAssetIndex(int index) const = 0;

    /// Null for an entry that has none.
    Ref<LevelMetaData> GetLevelMetaData(int index) const;
};

/// An entry that holds entries of its own.
class LevelGroupAsset : public LevelCollectionEntry, public ILevelCollection
{
public:
    std::vector<Ref<LevelStub>> levelStubs;
    int numberOfEntries = 0;

    int NumberOfAvailableLevels() const override { return static_cast<int>(levelStubs.size()); }

    /// -1 outside the stubs.
    int GetHumanNumber(const LevelProxy& proxy) const override;
    const std::vector<Ref<LevelStub>>& LevelStubs() const override { return levelStubs; }
    Ref<AssetBundle> GetAssetBundle() const override { return assetBundle.Lock(); }
    void SetAssetBundle(Ref<AssetBundle> bundle) override { assetBundle = bundle; }
    bool ValidateLevelIndex(int index) const override { return index >= 0 && index < std::ssize(levelStubs); }
    int NumberOfEntries() const override { return numberOfEntries; }
    int GetLoopedAssetIndex(int index) const override { return index; }
    std::string GetPersistedKey(const LevelProxy&) const { return "DummyEntryGate"; }

private:
    /// The bundle owns the assets that it has loaded.
    Weak<AssetBundle> assetBundle;
};

class GateAsset : public LevelGroupAsset
{
public:
    std::string GetAnalyticsDescriptor() const override { return "gate"; }
};

class LevelSequenceAsset : public LevelGroupAsset
{
public:
    std::string GetAnalyticsDescriptor() const override { return "LevelSequenceAsset"; }
};

} // namespace fizzmere::level

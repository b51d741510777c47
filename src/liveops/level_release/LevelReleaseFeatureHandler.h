#pragma once

#include "liveops/features/IFeatureTypeHandler.h"

namespace fizzmere::level {
class ILevelDatabaseGetter;
}

namespace fizzmere::liveops {

class IFeatureManager;

/// What a "level-release" instance says: the highest level, by the number on its dot, that may be played now.
class LevelReleaseFeatureMetaData : public FeatureMetaData, public runtime::IJsonSerializationCallback
{
public:
    int MaxAvailableHumanNumber() const { return maxAvailableHumanNumber; }
    void SetMaxAvailableHumanNumber(int value);

    void PreSerialize() override {}

    /// Throws when the table had no "maxAvailableHumanNumber": the member is required.
    void PostDeserialize() override;

private:
    int maxAvailableHumanNumber = 0;
    bool hasMaxAvailableHumanNumber = false;
};

/// The release number that travels with the player; it only grows.
class LevelReleaseTypeCustomData : public FeatureTypeCustomData
{
public:
    int lastKnownMaxAvailableHumanLevelNumber = 0;
};

class ILevelReleaseFeatureHandler : public virtual IFeatureTypeHandler
{};

/// Runs the backend's releases of main-map levels, one instance at a time.
class LevelReleaseFeatureHandler
    : public FeatureTypeHandler<FeatureInstanceCustomData, LevelReleaseFeatureMetaData, LevelReleaseTypeCustomData>,
      public ILevelReleaseFeatureHandler
{
public:
    static constexpr std::string_view DisplayName = "Level Release 🗓";
    static constexpr std::string_view VersionDescription =
        "Now uses Human Number instead of Dot Index for determining the highest level.";

    /// The manager owns its handlers, so the handler does not own it.
    LevelReleaseFeatureHandler(Ref<level::ILevelDatabaseGetter> levelDatabaseGetter,
                               Weak<IFeatureManager> featureManager);

    static void RegisterTypes(TypeModule& module);

    /// Ends the running release; the release number stays.
    void FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>& instance) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return "level-release"; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    int MetaDataVersion() const override { return 3; }

    /// Version 3 names the highest level by its human number, version 2 by its index in the main database.
    Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion) override;

    Ref<FeatureInstanceCustomData> NewFeatureInstanceCustomData(const Ref<FeatureData>& feature) override;
    Ref<LevelReleaseTypeCustomData> NewFeatureTypeCustomData() override;
    void MergeFeatureInstanceStates(const Ref<FeatureInstanceCustomData>&, const Ref<FeatureInstanceCustomData>&,
                                    const Ref<FeatureInstanceCustomData>&) override
    {}

    /// The larger release number of the two.
    void MergeFeatureTypeState(const Ref<LevelReleaseTypeCustomData>& toMerge,
                               const Ref<LevelReleaseTypeCustomData>& current,
                               const Ref<LevelReleaseTypeCustomData>& cloud) override;

private:
    int HumanNumberOfLevelAt(int index) const;

    Ref<level::ILevelDatabaseGetter> levelDatabaseGetter;
    Weak<IFeatureManager> featureManager;
};

} // namespace fizzmere::liveops

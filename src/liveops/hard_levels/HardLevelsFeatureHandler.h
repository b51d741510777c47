#pragma once

#include "liveops/features/IFeatureTypeHandler.h"
#include "liveops/hard_levels/HardLevelsMetaData.h"

// Runs the hard-levels feature's instances for the feature manager.

namespace fizzmere::level {
class ILevelDatabaseGetter;
}

namespace fizzmere::liveops::hard_levels {

/// What one hard-levels instance remembers.
class HardLevelsInstanceCustomData : public FeatureInstanceCustomData
{
public:
    /// Set when the player reached the range and saw the started popup.
    bool showedStartedPopup = false;
};

class IHardLevelsFeatureTypeHandler : public virtual IFeatureTypeHandler
{};

/// Runs the backend's ranges of hard levels; several may run at once.
class HardLevelsFeatureHandler
    : public FeatureTypeHandler<HardLevelsInstanceCustomData, HardLevelsMetaData, FeatureTypeCustomData>,
      public IHardLevelsFeatureTypeHandler
{
public:
    static constexpr char Type[] = "hard-levels";
    static constexpr std::string_view DisplayName = "Hard Levels ☠";
    static constexpr std::string_view VersionDescription =
        "Now supports setting hard levels range using human numbers.";

    /// The main map's levels, for the human numbers of the old layouts' level indexes.
    explicit HardLevelsFeatureHandler(Ref<level::ILevelDatabaseGetter> mainLevels);

    static void RegisterTypes(TypeModule& module);

    /// Ends the instance at the next expiry check, through the expiry path.
    void FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>& instance) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return Type; }
    bool AllowMultipleFeatureInstances() const override { return true; }
    int MetaDataVersion() const override { return 3; }

    /// Version 1 held a list of ranges by main-map index, version 2 one range by index, version 3 by human number.
    Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion) override;

    Ref<HardLevelsInstanceCustomData> NewFeatureInstanceCustomData(const Ref<FeatureData>& feature) override;
    Ref<FeatureTypeCustomData> NewFeatureTypeCustomData() override;

    /// Shown on either device counts as shown.
    void MergeFeatureInstanceStates(const Ref<HardLevelsInstanceCustomData>& toMerge,
                                    const Ref<HardLevelsInstanceCustomData>& current,
                                    const Ref<HardLevelsInstanceCustomData>& cloud) override;
    void MergeFeatureTypeState(const Ref<FeatureTypeCustomData>&, const Ref<FeatureTypeCustomData>&,
                               const Ref<FeatureTypeCustomData>&) override
    {}

private:
    static Ref<JsonMap> UpgradeToSingleRange(const Ref<JsonMap>& metaData);
    Ref<JsonMap> UpgradeToHumanNumbers(const Ref<JsonMap>& metaData) const;
    int HumanNumberOfLevelAt(int index) const;

    Ref<level::ILevelDatabaseGetter> mainLevels;
};

} // namespace fizzmere::liveops::hard_levels

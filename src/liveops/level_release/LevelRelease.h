#pragma once

#include "level/data/MainProgressionManager.h"

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::liveops {

class IFeatureManager;
class IFeatureTypeHandler;
class ILevelReleaseFeatureActivation;
class LevelReleaseFeatureMetaData;
class LevelReleaseTypeCustomData;

/// Reads the release's state from the feature manager.
class ILevelReleaseFeatureDataProvider : public virtual Object
{
public:
    /// None unless the type's state is a LevelReleaseTypeCustomData.
    virtual Ref<LevelReleaseTypeCustomData> GetTypeCustomData() = 0;

    /// The active instance's, or none: without one, and when its metadata cannot be read.
    virtual Ref<LevelReleaseFeatureMetaData> GetFeatureMetaData() = 0;
};

class LevelReleaseFeatureDataProvider : public ILevelReleaseFeatureDataProvider
{
public:
    LevelReleaseFeatureDataProvider(Ref<IFeatureManager> featureManager, Ref<IFeatureTypeHandler> featureHandler)
        : featureManager(std::move(featureManager)), featureHandler(std::move(featureHandler))
    {}

    Ref<LevelReleaseTypeCustomData> GetTypeCustomData() override;
    Ref<LevelReleaseFeatureMetaData> GetFeatureMetaData() override;

private:
    Ref<IFeatureManager> featureManager;
    Ref<IFeatureTypeHandler> featureHandler;
};

/// The highest level number that the backend ever released to this player.
class ILevelRelease : public virtual Object
{
public:
    /// 0 before any release.
    virtual int GetMaxAvailableHumanNumber() = 0;

    /// Takes the active release's number, if it is higher, and saves it.
    virtual void UpdateMaxAvailableHumanNumber() = 0;
};

/// Raises its number at every activation and once when it is made; it never lowers it.
class LevelRelease : public ILevelRelease
{
public:
    LevelRelease(Ref<ILevelReleaseFeatureActivation> activation, Ref<player_state::IUserSettings> userSettings,
                 Ref<ILevelReleaseFeatureDataProvider> dataProvider);

    int GetMaxAvailableHumanNumber() override;
    void UpdateMaxAvailableHumanNumber() override;

private:
    void UpdateMaxAvailableHumanNumber(int humanNumber);

    Ref<player_state::IUserSettings> userSettings;
    Ref<ILevelReleaseFeatureDataProvider> dataProvider;
};

/// Caps the main progression with the released levels.
class MainProgressionLevelAmountProvider : public level::ILevelAmountProvider
{
public:
    explicit MainProgressionLevelAmountProvider(Ref<ILevelRelease> levelRelease) : levelRelease(std::move(levelRelease))
    {}

    int GetMaxAvailableHumanNumber() const override { return levelRelease->GetMaxAvailableHumanNumber(); }

private:
    Ref<ILevelRelease> levelRelease;
};

/// Registers the level release's handler with the feature manager, and publishes the ILevelAmountProvider and the
/// ILevelReleaseFeatureActivation.
foundation::SystemBuilder LevelReleaseSystemBuilder();

} // namespace fizzmere::liveops

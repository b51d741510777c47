#pragma once

#include "map/popups/MapPopupManager.h"

namespace fizzmere::liveops {
class FeatureData;
class FeatureManager;
} // namespace fizzmere::liveops

namespace fizzmere::events {

class LevelRushManager;

// The map popups of a level rush. Each registers with the map popup manager when it is made; their class names are
// their "PopupConfig" keys. None does anything while the rush is disabled.

/// Starts a scheduled rush and shows its start view, which drops the presents.
class LevelRushStartedPopup final : public map::IMapPopup
{
public:
    LevelRushStartedPopup(Ref<LevelRushManager> manager, Ref<liveops::FeatureManager> featureManager);
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Routine Show(Ref<liveops::FeatureData> feature);

    Weak<LevelRushManager> manager;
    Weak<liveops::FeatureManager> featureManager;
};

/// Ends a rush whose time is up: with the ended view when the player made progress, silently otherwise.
class LevelRushEndedPopup final : public map::IMapPopup
{
public:
    explicit LevelRushEndedPopup(Ref<LevelRushManager> manager);
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Routine Show();

    Weak<LevelRushManager> manager;
};

/// Claims the rewards that the player has reached.
class LevelRushRewardPopup final : public map::IMapPopup
{
public:
    explicit LevelRushRewardPopup(Ref<LevelRushManager> manager);
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Weak<LevelRushManager> manager;
};

/// Reminds the player of a running rush.
class LevelRushStartupPopup final : public map::IMapPopup
{
public:
    explicit LevelRushStartupPopup(Ref<LevelRushManager> manager);
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Weak<LevelRushManager> manager;
};

/// Starts a rush of the configured length on this device when a trigger level has just been unlocked.
class LevelRushLocalStartedPopup final : public map::IMapPopup
{
public:
    explicit LevelRushLocalStartedPopup(Ref<LevelRushManager> manager);
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Routine Show();

    Weak<LevelRushManager> manager;
};

void RegisterLevelRushPopupTypes(TypeModule& module);

} // namespace fizzmere::events

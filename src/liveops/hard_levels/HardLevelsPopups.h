#pragma once

#include "map/popups/MapPopupManager.h"
#include "runtime/configuration/ConfigGetter.h"

// The map popups of the hard-levels feature.

namespace fizzmere::level {
class IMainProgression;
class LevelProxy;
} // namespace fizzmere::level

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::liveops::hard_levels {

class IControllersFactory;
class IHardLevelsActivation;
class IHardLevelsViewController;
enum class RangeMatchFilter;
struct DifficultyConfig;

class IHardLevelsPopups : public virtual Object
{
public:
    /// The configuration shows difficulty, and an instance covering the level under the filter shows its info views.
    virtual bool CanShowPopups(const level::LevelProxy& level, RangeMatchFilter filter) = 0;
};

/// Registers the completed, expired, reached and reminder popups, in that order: the expired popup refreshes the
/// instances before the reached popup looks at them.
class HardLevelsPopups : public IHardLevelsPopups
{
public:
    HardLevelsPopups(Ref<map::IMapPopupManager> mapPopups, Ref<level::IMainProgression> mainProgression,
                     Ref<IHardLevelsActivation> activation, Ref<runtime::IConfigGetter<DifficultyConfig>> config,
                     Ref<IControllersFactory> controllers);

    bool CanShowPopups(const level::LevelProxy& level, RangeMatchFilter filter) override;

    /// Completed, expired, reached and reminder.
    const std::vector<Ref<map::IMapPopup>>& Popups() const { return popups; }

private:
    std::vector<Ref<map::IMapPopup>> popups;
    Ref<IHardLevelsActivation> activation;
    Ref<runtime::IConfigGetter<DifficultyConfig>> config;
};

/// What the four popups share.
class MainMapHardLevelsPopup : public map::IMapPopup
{
public:
    MainMapHardLevelsPopup(Weak<IHardLevelsPopups> popups, Ref<level::IMainProgression> mainProgression,
                           Ref<IHardLevelsActivation> activation, Ref<IControllersFactory> controllers);

protected:
    using ControllerMaker = std::function<Ref<IHardLevelsViewController>()>;

    /// Makes the view and shows it, then runs `afterClose`. A popup routine may never run, so nothing is made before.
    static Routine ShowThen(ControllerMaker makeController, std::function<void()> afterClose);

    Weak<IHardLevelsPopups> popups;
    Ref<level::IMainProgression> mainProgression;
    Ref<IHardLevelsActivation> activation;
    Ref<IControllersFactory> controllers;
};

/// After the range's last level was beaten; ends the instance.
class MainMapHardLevelsCompletedPopup : public MainMapHardLevelsPopup
{
public:
    using MainMapHardLevelsPopup::MainMapHardLevelsPopup;
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;
};

/// After the range's time ran out; ends the instance, without a view when the range shows none.
class MainMapHardLevelsExpiredPopup : public MainMapHardLevelsPopup
{
public:
    using MainMapHardLevelsPopup::MainMapHardLevelsPopup;
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;
};

/// When the player reaches a range; starts the instance's clock.
class MainMapHardLevelsReachedPopup : public MainMapHardLevelsPopup
{
public:
    using MainMapHardLevelsPopup::MainMapHardLevelsPopup;
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;
};

/// While a started range runs; every showing restarts its clock.
class MainMapHardLevelsReminderPopup : public MainMapHardLevelsPopup
{
public:
    using MainMapHardLevelsPopup::MainMapHardLevelsPopup;
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;
};

void RegisterHardLevelsPopupTypes(TypeModule& module);

} // namespace fizzmere::liveops::hard_levels

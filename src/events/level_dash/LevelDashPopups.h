#pragma once

#include "map/popups/MapPopupManager.h"

// The map popups of the level dash: its start, reminder and end.

namespace fizzmere::device {
class IGameSessionManager;
}

namespace fizzmere::events {

class LevelDashManager;
class LevelDashViewController;

/// At the first popup run after a join: records the start and shows the start view. A join of another dash than the
/// activated one is cleared silently instead.
class LevelDashStartPopup : public map::IMapPopup
{
public:
    LevelDashStartPopup(Weak<LevelDashManager> manager, Weak<LevelDashViewController> levelDashViewController)
        : manager(std::move(manager)), levelDashViewController(std::move(levelDashViewController))
    {}
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Routine StartAndShow();

    Weak<LevelDashManager> manager;
    Weak<LevelDashViewController> levelDashViewController;
};

/// Reminds of a running dash whose start view was shown.
class LevelDashStartSessionPopup : public map::IMapPopup
{
public:
    LevelDashStartSessionPopup(Weak<LevelDashManager> manager, Weak<LevelDashViewController> levelDashViewController)
        : manager(std::move(manager)), levelDashViewController(std::move(levelDashViewController))
    {}
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Weak<LevelDashManager> manager;
    Weak<LevelDashViewController> levelDashViewController;
};

/// Once a game session, after the dash's time is over and its final status came: the end flow.
class LevelDashEndPopup : public map::IMapPopup
{
public:
    LevelDashEndPopup(Weak<LevelDashManager> manager, Weak<LevelDashViewController> levelDashViewController,
                      Ref<device::IGameSessionManager> sessions);
    ~LevelDashEndPopup() override;
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Routine RunEndFlow();

    Weak<LevelDashManager> manager;
    Weak<LevelDashViewController> levelDashViewController;
    Ref<device::IGameSessionManager> sessions;
    bool isFirstsPopupAfterNewSession = true;
};

/// Pays the prize of an earlier dash that another copy of the player's state ended.
class LevelDashPreviousEndPopup : public map::IMapPopup
{
public:
    LevelDashPreviousEndPopup(Weak<LevelDashManager> manager, Weak<LevelDashViewController> levelDashViewController)
        : manager(std::move(manager)), levelDashViewController(std::move(levelDashViewController))
    {}
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Weak<LevelDashManager> manager;
    Weak<LevelDashViewController> levelDashViewController;
};

void RegisterLevelDashPopupTypes(TypeModule& module);

} // namespace fizzmere::events

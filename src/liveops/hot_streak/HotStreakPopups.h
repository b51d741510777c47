#pragma once

#include "map/popups/MapPopupManager.h"

namespace fizzmere::liveops::hot_streak {

class HotStreakManager;

/// Starts the local streak, or else a scheduled one, and shows its progress.
class HotStreakStartPopup : public map::IMapPopup
{
public:
    explicit HotStreakStartPopup(Weak<HotStreakManager> manager) : manager(std::move(manager)) {}
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Routine StartAndShow(bool local);

    Weak<HotStreakManager> manager;
};

/// Shows the progress after it has changed.
class HotStreakProgressPopup : public map::IMapPopup
{
public:
    explicit HotStreakProgressPopup(Weak<HotStreakManager> manager) : manager(std::move(manager)) {}
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Weak<HotStreakManager> manager;
};

/// Shows the progress of a running streak, as often as the configuration lets it.
class HotStreakSessionPopup : public map::IMapPopup
{
public:
    explicit HotStreakSessionPopup(Weak<HotStreakManager> manager) : manager(std::move(manager)) {}
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Weak<HotStreakManager> manager;
};

void RegisterHotStreakPopupTypes(TypeModule& module);

} // namespace fizzmere::liveops::hot_streak

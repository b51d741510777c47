/*
 * Decides, for three map popups, whether each adds the streak's progress view to the map's popup
 * flow. Each locks a weak manager first, so a manager that is gone means no popup. The start popup
 * acts only while no streak is active, the other two only while one is.
 */
#include "liveops/hot_streak/HotStreakPopups.h"

#include "core/types/TypeRegistry.h"
#include "liveops/hot_streak/HotStreakManager.h"

namespace fizzmere::liveops::hot_streak {

void RegisterHotStreakPopupTypes(TypeModule& module)
{
    module.Add<HotStreakStartPopup>("HotStreakStartPopup");
    module.Add<HotStreakProgressPopup>("HotStreakProgressPopup");
    module.Add<HotStreakSessionPopup>("HotStreakSessionPopup");
}

void HotStreakStartPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const Ref<HotStreakManager> streak = manager.Lock();
    if (!streak || streak->IsHotStreakActive())
        return;
    // When both kinds could start, only the local one does.
    if (streak->ShouldActiveLocalHotStreak())
        popupFlow.AddPopup(StartAndShow(true));
    else if (streak->ShouldActivateHotStreak())
        popupFlow.AddPopup(StartAndShow(false));
}

Routine HotStreakStartPopup::StartAndShow(bool local)
{
    const Ref<HotStreakManager> streak = manager.Lock();
    if (!streak)
        co_return;
    // The streak starts before the view is shown, because the view reads its tiers, progress and
    // time left from the manager while it loads.
    streak->ActivateHotStreak(local);
    co_yield streak->ShowProgressViewAndWait();
}

void HotStreakProgressPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const Ref<HotStreakManager> streak = manager.Lock();
    if (streak && streak->IsHotStreakActive() && streak->ProgressChanged())
        popupFlow.AddPopup(streak->ShowProgressViewAndWait());
}

void HotStreakSessionPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const Ref<HotStreakManager> streak = manager.Lock();
    if (streak && streak->IsHotStreakActive())
        popupFlow.AddPopup(streak->ShowProgressViewAndWait());
}

} // namespace fizzmere::liveops::hot_streak

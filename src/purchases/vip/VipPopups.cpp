/*
 * Adds VIP views to the popup flow when a level is unlocked, judging by the number the player sees
 * on that level rather than by its index.
 */
#include "purchases/vip/VipPopups.h"

#include "core/types/TypeRegistry.h"
#include "level/data/LevelProxy.h"
#include "level/data/MainLevelDatabase.h"
#include "level/data/MainProgressionManager.h"
#include "purchases/vip/VipManager.h"
#include "purchases/vip/VipProgramViews.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::purchases {

namespace {

/// The number that the player sees on the main level at the index; 0 when there is none.
int HumanNumberAt(const level::IMainProgression& progression, int index)
{
    if (index < 0)
        return 0;
    const level::LevelProxy level = progression.GetDatabase()->GetLevel(index);
    return level.IsValid() ? level.HumanNumber() : 0;
}

template <class View>
Routine ShowAndWait()
{
    // Ends only when the view closes, which holds up whatever awaits this routine.
    co_yield ui::UIViewManager::Instance()->ShowView<View>()->WaitForClose();
}

} // namespace

void RegisterVipPopupTypes(TypeModule& module)
{
    module.Add<VipUnlockedPopup>("VipUnlockedPopup");
    module.Add<VipReminderPopup>("VipReminderPopup");
}

void VipUnlockedPopup::TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow)
{
    const Ref<VipManager> vip = manager.Lock();
    const int number = HumanNumberAt(*progression, unlockedLevelIndex);
    // Both numbers are 0 when the level is missing and the programme is not in use; the test above
    // 0 keeps that from counting as a match.
    if (vip && number > 0 && number == vip->LevelRequiredForVip())
        popupFlow.AddPopup(ShowAndWait<VipProgramUnlockedView>());
}

bool VipReminderPopup::AppliesAt(int humanNumber)
{
    // The lower bound is needed because the remainder can be 0 below it too: level 20 gives -50 %
    // 50.
    return humanNumber >= FirstReminderLevel && (humanNumber - FirstReminderLevel) % ReminderInterval == 0;
}

void VipReminderPopup::TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow)
{
    if (manager && AppliesAt(HumanNumberAt(*progression, unlockedLevelIndex)))
        popupFlow.AddPopup(ShowAndWait<VipProgramNotSubscriberView>());
}

} // namespace fizzmere::purchases

#include "meta/achievements/AchievementsHelper.h"

#include "core/routine/Routine.h"
#include "foundation/fibers/Fiber.h"
#include "meta/achievements/AchievementAsset.h"
#include "meta/achievements/AchievementsNotificationView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {

Routine AchievementsHelper::QueueNotificationView(Ref<AchievementAsset> achievement)
{
    while (currentlyShowingNotification)
        co_yield NextFrame;
    currentlyShowingNotification = true;
    co_yield Fiber::OnExit{[this] { currentlyShowingNotification = false; }};

    const auto notification = ui::UIViewManager::Instance()->ShowView<AchievementsNotificationView>({achievement});
    co_yield notification->WaitForClose();
}

} // namespace fizzmere::meta

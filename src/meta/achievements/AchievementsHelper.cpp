/*
 * Logs completed achievements and shows their notices one at a time. Each queued routine waits
 * frame by frame until no other notice and no tutorial message is up, then holds a shared flag
 * until its view closes.
 */
#include "meta/achievements/AchievementsHelper.h"

#include "core/routine/Routine.h"
#include "foundation/fibers/Fiber.h"
#include "level/game_screen/TutorialStepView.h"
#include "meta/achievements/AchievementAsset.h"
#include "meta/achievements/AchievementsNotificationView.h"
#include "runtime/logging/Log.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {

namespace {

bool IsTutorialMessageShown()
{
    const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
    return views && views->FindView<level::TutorialStepView>();
}

} // namespace

void AchievementsHelper::HandleMissionComplete(const Ref<AchievementAsset>& achievement)
{
    runtime::Log::Info("Achievements", "Achievement completed: " + achievement->PlatformAchievementId());
}

Routine AchievementsHelper::QueueNotificationView(Ref<AchievementAsset> achievement)
{
    // A tutorial's message is read first: a notice would cover it.
    while (currentlyShowingNotification || IsTutorialMessageShown())
        co_yield NextFrame;
    // Set before the next yield, so that another waiting routine cannot pass the loop in between.
    // The exit handler releases the flag when the fiber ends.
    currentlyShowingNotification = true;
    co_yield Fiber::OnExit{[this] { currentlyShowingNotification = false; }};

    const auto notification = ui::UIViewManager::Instance()->ShowView<AchievementsNotificationView>({achievement});
    co_yield notification->WaitForClose();
}

} // namespace fizzmere::meta

#pragma once

#include "meta/achievements/AchievementsManager.h"

namespace fizzmere::meta {

/// Shows the "Achievement Unlocked" notices one after the other, and none while a tutorial's message is up.
class AchievementsHelper : public AchievementsManager::IAchievementsHelper
{
public:
    // Tags that achievements may use to be reset together.
    static constexpr const char* SCOPE_PLAY_LEVEL = "PlayLevel";
    static constexpr const char* SCOPE_SINGLE_MOVE = "SingleMove";
    static constexpr const char* SCOPE_AFTERMATH = "AfterMath";

    Routine QueueNotificationView(Ref<AchievementAsset> achievement) override;

    /// Notes a completed achievement under the id it has on the device's game services.
    static void HandleMissionComplete(const Ref<AchievementAsset>& achievement);

private:
    bool currentlyShowingNotification = false;
};

} // namespace fizzmere::meta

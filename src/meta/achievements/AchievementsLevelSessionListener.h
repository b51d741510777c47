#pragma once

#include "core/object/Ref.h"

namespace fizzmere::board {
class LevelSession;
class LevelSimulation;
} // namespace fizzmere::board

namespace fizzmere::meta {

/// Turns what happens in one level into the game events that achievements count. It also remembers, on the device,
/// how often in a row the same level has been failed.
class AchievementsLevelSessionListener : public Object
{
public:
    static constexpr const char* PREFS_GAMESESSION_LAST_FAILED_LEVEL_ID = "AchievementsFailedLevelId";
    static constexpr const char* PREFS_GAMESESSION_FAILS_FOR_SAME_LEVEL = "AchievementsFailsForSameLevel";

    /// Once, when the game screen has set the level up. The listener then lives as long as the two.
    void Initialize(Ref<board::LevelSession> session, Ref<board::LevelSimulation> simulation);

private:
    void OnSessionStateChanged(board::LevelSession& session);
    void OnGoalReachedAfterLevel30(board::LevelSession& session);
    static void ResetFailureCount();

    Weak<board::LevelSession> session;
    Weak<board::LevelSimulation> simulation;
};

} // namespace fizzmere::meta

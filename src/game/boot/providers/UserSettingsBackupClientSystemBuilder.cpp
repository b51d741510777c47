/*
 * Adapts the main progression to the player_state interface that asks for the furthest unlocked
 * level, and publishes that adapter once the progression is available.
 */
#include "game/boot/providers/UserSettingsBackupClientSystemBuilder.h"

#include "foundation/boot/SystemBuilder.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/backup/UserSettingsBackupManager.h"

namespace fizzmere::game {

namespace {

class UserSettingsBackupUserLevelProvider : public player_state::IUserLevelProvider
{
public:
    explicit UserSettingsBackupUserLevelProvider(Ref<level::IMainProgression> progression)
        : progression(std::move(progression))
    {}

    int GetFurthestUnlockedLevelHumanNumber() const override
    {
        // Asked anew on each call and not stored here, so the answer follows the progression as
        // levels are unlocked.
        return progression->GetFarthestUnlockedLevelHumanNumber();
    }

private:
    Ref<level::IMainProgression> progression;
};

} // namespace

foundation::SystemBuilder UserSettingsBackupClientSystemBuilder()
{
    return [](Ref<level::IMainProgression> progression) {
        return foundation::Publish<player_state::IUserLevelProvider>(
            New<UserSettingsBackupUserLevelProvider>(progression));
    };
}

} // namespace fizzmere::game

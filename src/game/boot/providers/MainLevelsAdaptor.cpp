/*
 * Answers questions about the main levels from the main progression and the main map's level
 * database, and builds the object that does so.
 */
#include "game/boot/providers/MainLevelsAdaptor.h"

#include "core/Checked.h"
#include "foundation/boot/SystemBuilder.h"
#include "level/data/LevelDatabase.h"
#include "level/data/LevelDatabaseCollection.h"
#include "level/data/MainProgressionManager.h"

namespace fizzmere::game {

int MainLevels::GetFarthestUnlockedLevelIndex() const
{
    return mainProgression->GetFarthestUnlockedLevelIndex();
}

int MainLevels::GetHumanNumberFromLevelIndex(int levelIndex) const
{
    // Asked for at each call instead of being kept, so the answer follows the getter's current
    // database.
    const Ref<level::LevelDatabase> levels = Cast<level::LevelDatabase>(levelDatabaseGetter->Get());
    return At(levels->LevelStubs(), levelIndex)->humanNumber;
}

foundation::SystemBuilder MainLevelsAdaptorSystemBuilder()
{
    return [](Ref<level::IMainProgression> mainProgression, Ref<level::ILevelDatabaseCollection> levelDatabases) {
        // The map is chosen here alone; MainLevels itself does not know which map it serves.
        const auto getter = New<level::LevelDatabaseGetter>(levelDatabases, map::MapIdentifier::Main);
        return foundation::Publish<IMainLevels>(New<MainLevels>(mainProgression, getter));
    };
}

} // namespace fizzmere::game

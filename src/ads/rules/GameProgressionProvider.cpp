/*
 * Turns the farthest unlocked level's index into its human number, asked afresh each time.
 */
#include "ads/rules/GameProgressionProvider.h"

#include "game/boot/providers/MainLevelsAdaptor.h"

namespace fizzmere::ads {

int GameProgressionProvider::Get() const
{
    return mainLevels->GetHumanNumberFromLevelIndex(mainLevels->GetFarthestUnlockedLevelIndex());
}

} // namespace fizzmere::ads

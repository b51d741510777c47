/*
 * Describes the level visuals asset to the type registry and picks the free booster that a level
 * starts with. The registered fields include the two lists that the draw reads, one for normal
 * levels and one for hard ones. Neither list stands in for the other, so an empty hard list gives
 * no booster on a hard level.
 */
#include "level/data/LevelVisuals.h"

#include "board/boosters/BoosterLogic.h"
#include "board/rules/SimpleLottery.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::level {

void LevelVisuals::RegisterTypes(TypeModule& module)
{
    using Result = LevelResultVisuals;

    // Both nested types are added ahead of LevelVisuals, whose fields hold them.
    module.Add<FreebieEntry>("LevelVisuals.FreebieEntry")
        .Field("boosterId", &FreebieEntry::boosterId)
        .Field("logicPrefab", &FreebieEntry::logicPrefab)
        .Field("chance", &FreebieEntry::chance);
    module.Add<Result>("LevelVisuals.LevelResultVisuals")
        .Field("starScaleCurve", &Result::starScaleCurve)
        .Field("starColorCurve", &Result::starColorCurve)
        .Field("starMoveCurve", &Result::starMoveCurve)
        .Field("glowCurve", &Result::glowCurve)
        .Field("starHitDelay", &Result::starHitDelay)
        .Field("starAnimationDuration", &Result::starAnimationDuration)
        .Field("starAnimationDuration2", &Result::starAnimationDuration2)
        .Field("buttonMovementCurve", &Result::buttonMovementCurve)
        .Field("buttonMovementOffset", &Result::buttonMovementOffset)
        .Field("delayBetweenButtonAnimations", &Result::delayBetweenButtonAnimations)
        .Field("scoreLabelFinishedScaleCurve", &Result::scoreLabelFinishedScaleCurve)
        .Field("starIntoLevelDotDuration", &Result::starIntoLevelDotDuration)
        .Field("starIntoLevelDotMovementCurve", &Result::starIntoLevelDotMovementCurve)
        .Field("starIntoLevelDotScaleCurve", &Result::starIntoLevelDotScaleCurve)
        .Field("starIntoLevelDotMapDotScaleCurve", &Result::starIntoLevelDotMapDotScaleCurve)
        .Field("companionFlyoutDuration", &Result::companionFlyoutDuration);
    module.Add<LevelVisuals>("LevelVisuals")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Database]/Resources/LevelVisuals.asset"})
        .Field("freebieBoosters", &LevelVisuals::freebieBoosters)
        .Field("hardModeFreebieBoosters", &LevelVisuals::hardModeFreebieBoosters)
        .Field("levelResultVisuals", &LevelVisuals::levelResultVisuals);
}

// The result points into this asset's own list, so it must not be kept once that list changes.
const LevelVisuals::FreebieEntry* LevelVisuals::GetFreebie(float randomValue, bool isHard) const
{
    board::SimpleLottery<const FreebieEntry*> lottery;
    // The entry is taken by reference because its address goes into the lottery. A copy would be
    // gone after each pass and leave a dangling pointer to be returned.
    for (const FreebieEntry& entry : isHard ? hardModeFreebieBoosters : freebieBoosters)
        lottery.Add(entry.chance, &entry);
    return lottery.PickRandomItem(randomValue);
}

} // namespace fizzmere::level

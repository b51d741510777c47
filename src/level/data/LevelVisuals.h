#pragma once

#include "engine/animation/AnimationCurve.h"
#include "player_state/inventory/InventoryItem.h"
#include "runtime/assets/SingletonAsset.h"

namespace fizzmere::board {
class BoosterLogic;
}

namespace fizzmere::level {

/// The free boosters that a level can start with, and the timings of its result.
class LevelVisuals : public runtime::SingletonAsset<LevelVisuals>
{
public:
    struct FreebieEntry
    {
        player_state::InventoryItem boosterId;
        Ref<board::BoosterLogic> logicPrefab;
        float chance = 0;
    };

    struct LevelResultVisuals
    {
        AnimationCurve starScaleCurve;
        AnimationCurve starColorCurve;
        AnimationCurve starMoveCurve;
        AnimationCurve glowCurve;
        float starHitDelay = 0;
        float starAnimationDuration = 0;
        float starAnimationDuration2 = 0;
        AnimationCurve buttonMovementCurve;
        float buttonMovementOffset = 300;
        float delayBetweenButtonAnimations = 0.2f;
        AnimationCurve scoreLabelFinishedScaleCurve;
        float starIntoLevelDotDuration = 0.25f;
        AnimationCurve starIntoLevelDotMovementCurve;
        AnimationCurve starIntoLevelDotScaleCurve;
        AnimationCurve starIntoLevelDotMapDotScaleCurve;
        float companionFlyoutDuration = 1.5f;
    };

    static void RegisterTypes(TypeModule& module);

    /// A weighted draw by a value from 0 to 1. Null when the list is empty.
    const FreebieEntry* GetFreebie(float randomValue, bool isHard) const;

    std::vector<FreebieEntry> freebieBoosters;
    std::vector<FreebieEntry> hardModeFreebieBoosters;
    LevelResultVisuals levelResultVisuals;
};

} // namespace fizzmere::level

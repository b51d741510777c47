#pragma once

#include "board/boosters/BoosterLogic.h"
#include "engine/animation/AnimationCurve.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board {

/// Turns one plain piece into the power piece that the booster stands for.
class PregameBoosterLogic : public BoosterLogic
{
public:
    static void RegisterTypes(TypeModule& module);

    Routine Logic(Context context) override;

private:
    struct BoosterType
    {
        player_state::InventoryItem boosterId;
        std::string typeToSpawn;

        /// Shown as it is, untranslated.
        std::string message;
    };

    Routine PopIn(Ref<Entity> piece);

    std::vector<BoosterType> boosterTypes;
    AnimationCurve scaleCurve;
};

/// A freebie of one move.
class BoosterLogicExtraMoves : public BoosterLogic
{
public:
    Routine Logic(Context context) override;
};

} // namespace fizzmere::board

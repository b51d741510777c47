/*
 * Registers the types of the tutorial and the level's result; three of them bring their own
 * RegisterTypes, while the tutorial's step view is added directly.
 */
#include "level/game_screen/RegisterInterludeTypes.h"

#include "core/types/TypeRegistry.h"
#include "level/game_screen/AnimatingStars.h"
#include "level/game_screen/GameViewResult.h"
#include "level/game_screen/HotStreakLifeSaverUI.h"
#include "level/game_screen/TutorialStepView.h"

namespace fizzmere::level {

void RegisterInterludeTypes(TypeModule& module)
{
    AnimatingStars::RegisterTypes(module);
    GameViewResult::RegisterTypes(module);
    HotStreakLifeSaverUI::RegisterTypes(module);
    module.Add<TutorialStepView>();
}

} // namespace fizzmere::level

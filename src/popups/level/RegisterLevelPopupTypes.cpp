#include "popups/level/RegisterLevelPopupTypes.h"

#include "core/types/TypeRegistry.h"
#include "popups/dialogs/FizzmereLogoView.h"
#include "popups/dialogs/LoadingScreenView.h"
#include "popups/level/GameViewLayout.h"
#include "popups/level/LevelFailedView.h"
#include "popups/level/LevelObjectiveView.h"
#include "popups/level/LevelStartView.h"
#include "popups/level/OutOfMovesView.h"
#include "popups/level/PauseMenuView.h"

namespace fizzmere::popups {

void RegisterLevelPopupTypes(TypeModule& module)
{
    LoadingScreenView::RegisterTypes(module);
    OutOfMovesView::RegisterTypes(module);
    module.Add<LevelStartView, LevelObjectiveView, PauseMenuView, LevelFailedView, FizzmereLogoView, GameViewLayout>();
}

} // namespace fizzmere::popups

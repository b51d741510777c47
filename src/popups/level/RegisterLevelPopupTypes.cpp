/*
 * Enters the views of the level popups into a type module, in one call for the caller to make.
 */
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
#include "popups/level/PurchaseContinueView.h"
#include "popups/level/SpecialOutOfMovesView.h"

namespace fizzmere::popups {

void RegisterLevelPopupTypes(TypeModule& module)
{
    LoadingScreenView::RegisterTypes(module);
    // This view brings its nested SessionStatePivot along, so it registers itself and is absent
    // from the lists below. Listing it there too would add it twice.
    OutOfMovesView::RegisterTypes(module);
    module.Add<LevelStartView, LevelObjectiveView, PauseMenuView, LevelFailedView, FizzmereLogoView, GameViewLayout>();
    module.Add<PurchaseContinueView, PurchaseSpecialContinueView, SpecialOutOfMovesView>();
}

} // namespace fizzmere::popups

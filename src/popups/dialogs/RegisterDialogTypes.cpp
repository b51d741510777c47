/*
 * Gathers the dialogs' registration in one call: the message views come through their own
 * function, the other two are added here directly.
 */
#include "popups/dialogs/RegisterDialogTypes.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "popups/dialogs/AskForReviewView.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/dialogs/PlayWithFriendsView.h"

namespace fizzmere::popups {

void RegisterDialogTypes(TypeModule& module)
{
    RegisterMessageTypes(module);
    module.Add<PlayWithFriendsView>();
    module.Add<AskForReviewView>();
}

} // namespace fizzmere::popups

/*
 * Adds the popup widgets' component types to a type module, in one function that the owner of the
 * module calls. Most are added one by one here, while the buttons and the slide-in animator bring
 * their own registration functions, which may add several types.
 */
#include "popups/widgets/RegisterWidgetTypes.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "popups/widgets/ButtonPurchase.h"
#include "popups/widgets/Buttons.h"
#include "popups/widgets/DialogFrame.h"
#include "popups/widgets/DucklingGrooveScaler.h"
#include "popups/widgets/GimmeItemSelectionItem.h"
#include "popups/widgets/Keyholes.h"
#include "popups/widgets/RenderByTopCamera.h"
#include "popups/widgets/SpriteRandomizer.h"
#include "popups/widgets/ToggleBySafeArea.h"
#include "popups/widgets/UIClipArea.h"
#include "popups/widgets/UIDynamicBitmapFont.h"
#include "popups/widgets/UIProgressBar.h"
#include "popups/widgets/UITextureCoordRectangle.h"
#include "popups/widgets/UserImageWidgetExtension.h"
#include "popups/widgets/ViewAnimatorSlideIn.h"

namespace fizzmere::popups {

void RegisterPopupWidgetTypes(TypeModule& module)
{
    // Button types are listed in their own function, so a new button belongs there and not in this
    // list.
    RegisterButtonTypes(module);
    module.Add<ButtonPurchase>();
    module.Add<DialogFrame>();
    module.Add<GimmeItemSelectionItem>();
    // A keyhole and the row that refers to it are separate components, so each needs its own
    // entry.
    module.Add<Keyhole>();
    module.Add<GateKeyHoles>();
    module.Add<DucklingGrooveScaler>();
    module.Add<SpriteRandomizer>();
    module.Add<ToggleBySafeArea>();
    module.Add<RenderByTopCamera>();
    module.Add<UIClipArea>();
    module.Add<UIDynamicBitmapFont>();
    module.Add<UIProgressBar>();
    module.Add<UITextureCoordRectangle>();
    ViewAnimatorSlideIn::RegisterTypes(module);
    module.Add<map::UserImageWidget>();
    module.Add<UserImageWidgetExtension>();
}

} // namespace fizzmere::popups

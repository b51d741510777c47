#include "popups/widgets/RegisterWidgetTypes.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "popups/widgets/ButtonPurchase.h"
#include "popups/widgets/Buttons.h"
#include "popups/widgets/DialogFrame.h"
#include "popups/widgets/GimmeItemSelectionItem.h"
#include "popups/widgets/UIClipArea.h"
#include "popups/widgets/UIDynamicBitmapFont.h"
#include "popups/widgets/UIProgressBar.h"
#include "popups/widgets/UITextureCoordRectangle.h"
#include "popups/widgets/UserImageWidgetExtension.h"
#include "popups/widgets/ViewAnimatorSlideIn.h"
#include "popups/widgets/ViewBehaviours.h"

namespace fizzmere::popups {

void RegisterPopupWidgetTypes(TypeModule& module)
{
    RegisterButtonTypes(module);
    module.Add<ButtonPurchase>();
    module.Add<DialogFrame>();
    module.Add<GimmeItemSelectionItem>();
    RegisterViewBehaviourTypes(module);
    module.Add<UIClipArea>();
    module.Add<UIDynamicBitmapFont>();
    module.Add<UIProgressBar>();
    module.Add<UITextureCoordRectangle>();
    ViewAnimatorSlideIn::RegisterTypes(module);
    module.Add<map::UserImageWidget>();
    module.Add<UserImageWidgetExtension>();
}

} // namespace fizzmere::popups

/*
 * Describes the shared button setup as a singleton asset: its path and the names of its sound and
 * curve fields.
 */
#include "popups/widgets/UISetup.h"

#include "core/types/TypeBuilder.h"

namespace fizzmere::popups {

void UISetup::Describe(TypeBuilder<UISetup>& type)
{
    // The field names are plain strings, so renaming a member does not rename its field, and the
    // two must be kept in step.
    type.Name("UISetup")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Database]/Resources/UISetup.asset"})
        .Field("soundButtonConfirm", &UISetup::soundButtonConfirm)
        .Field("soundButtonNormal", &UISetup::soundButtonNormal)
        .Field("soundButtonDismiss", &UISetup::soundButtonDismiss)
        .Field("purchaseSuccessful", &UISetup::purchaseSuccessful)
        .Field("itemPutIntoInventory", &UISetup::itemPutIntoInventory)
        .Field("buttonWobblyScaleIn", &UISetup::buttonWobblyScaleIn)
        .Field("buttonWobblyPress", &UISetup::buttonWobblyPress);
}

} // namespace fizzmere::popups

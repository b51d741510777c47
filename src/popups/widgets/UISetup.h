/*
 * Declares a singleton asset that is pure data: sounds and animation curves as public members,
 * with no behaviour beyond its type description.
 */
#pragma once

#include "board_view/audio/SoundDefinition.h"
#include "engine/animation/AnimationCurve.h"
#include "runtime/assets/SingletonAsset.h"

namespace fizzmere::popups {

/// The sounds and curves that all buttons share.
class UISetup : public runtime::SingletonAsset<UISetup>
{
public:
    // Lists each member by name, so a new one needs its own entry there.
    static void Describe(TypeBuilder<UISetup>& type);

    board_view::SoundDefinition soundButtonConfirm;
    board_view::SoundDefinition soundButtonNormal;
    board_view::SoundDefinition soundButtonDismiss;
    board_view::SoundDefinition purchaseSuccessful;
    board_view::SoundDefinition itemPutIntoInventory;
    AnimationCurve buttonWobblyScaleIn;
    AnimationCurve buttonWobblyPress;
};

} // namespace fizzmere::popups

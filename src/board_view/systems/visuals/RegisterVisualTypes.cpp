/*
 * Describes the visual components to a type module: their names, their base and the fields that
 * can be reached by name. One helper covers each family, and the public function at the end runs
 * them all on the same module. Structs held in a component's list are types of their own and are
 * added beside their owner. The name strings stand apart from the member pointers, so renaming a
 * member in C++ does not change its registered name, and a new public field stays unknown to the
 * module until it is added here.
 */
#include "board_view/systems/visuals/RegisterVisualTypes.h"

#include "board_view/audio/SoundReference.h"
#include "board_view/systems/visuals/AnimatedVisuals.h"
#include "board_view/systems/visuals/ColorVisuals.h"
#include "board_view/systems/visuals/EffectVisuals.h"
#include "board_view/systems/visuals/SoundVisuals.h"
#include "board_view/systems/visuals/StateVisuals.h"
#include "core/types/TypeRegistry.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/fibers/Fiber.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::board_view {

namespace {

void RegisterColorVisuals(TypeModule& module)
{
    // Component is named as the base directly, without the VisualComponent template that the class
    // derives from.
    module.Add<VisualColorable>("VisualColorable")
        .Base<Component>()
        .Field("colorPivots", &VisualColorable::colorPivots);
    // A nested struct is registered under its owner's name, a dot and its own. It is a plain value
    // and not a component, so it is given no base.
    module.Add<VisualColorable::ColorPivot>("VisualColorable.ColorPivot")
        .Field("colorType", &VisualColorable::ColorPivot::colorType)
        .Field("pivot", &VisualColorable::ColorPivot::pivot);
    module.Add<VisualColorableSprite>("VisualColorableSprite")
        .Base<Component>()
        .Field("sprite", &VisualColorableSprite::sprite)
        .Field("colorSpriteName", &VisualColorableSprite::colorSpriteName);
    module.Add<VisualColorableSprite::ColorSprite>("VisualColorableSprite.ColorSprite")
        .Field("colorType", &VisualColorableSprite::ColorSprite::colorType)
        .Field("spriteName", &VisualColorableSprite::ColorSprite::spriteName);
    module.Add<VisualColorableSpine>("VisualColorableSpine")
        .Base<Component>()
        .Field("spine", &VisualColorableSpine::spine)
        .Field("colorSpineSkins", &VisualColorableSpine::colorSpineSkins);
    module.Add<VisualColorableSpine::ColorSkin>("VisualColorableSpine.ColorSkin")
        .Field("colorType", &VisualColorableSpine::ColorSkin::colorType)
        .Field("skinName", &VisualColorableSpine::ColorSkin::skinName);
    // The settings are an Object that wafers hold through a Ref, not a component on a piece, so no
    // Component base is given.
    module.Add<VisualWaferSettings>("VisualWaferSettings")
        .Field("groupSizeToIndex", &VisualWaferSettings::groupSizeToIndex)
        .Field("colorGroups", &VisualWaferSettings::colorGroups);
    // The names are picked by the index of a threshold in groupSizeToIndex, so both lists must
    // keep the same length and order.
    module.Add<VisualWaferSettings::ColorGroup>("VisualWaferSettings.ColorGroup")
        .Field("spriteNames", &VisualWaferSettings::ColorGroup::spriteNames);
    module.Add<VisualWafer>("VisualWafer")
        .Base<Component>()
        .Field("icon", &VisualWafer::icon)
        .Field("settings", &VisualWafer::settings);
    // The first field refers to another visual component, whose sprite this one sets and which it
    // creates once the colouring hit lands.
    module.Add<VisualHittableColorer>("VisualHittableColorer")
        .Base<Component>()
        .Field("visualColorableSprite", &VisualHittableColorer::visualColorableSprite)
        .Field("defaultSpriteName", &VisualHittableColorer::defaultSpriteName);
}

// These types come from StateVisuals.h. As with the colours, lists of pivots need their element
// type added as well as the component.
void RegisterStateVisuals(TypeModule& module)
{
    module.Add<VisualMatchable>("VisualMatchable")
        .Base<Component>()
        .Field("amountPivot", &VisualMatchable::amountPivot);
    // Each element pairs a least amount with a pivot, and both halves have to be registered for
    // the list above to be described in full.
    module.Add<VisualMatchable::AmountPivot>("VisualMatchable.AmountPivot")
        .Field("minimumAmount", &VisualMatchable::AmountPivot::minimumAmount)
        .Field("pivot", &VisualMatchable::AmountPivot::pivot);
    module.Add<VisualHealth>("VisualHealth")
        .Base<Component>()
        .Field("pivots", &VisualHealth::pivots)
        .Field("showOnePivot", &VisualHealth::showOnePivot);
    module.Add<VisualRotatable>("VisualRotatable").Base<Component>().Field("pivot", &VisualRotatable::pivot);
    module.Add<VisualCellElementAligner>("VisualCellElementAligner")
        .Base<Component>()
        .Field("area", &VisualCellElementAligner::area)
        .Field("alignArea", &VisualCellElementAligner::alignArea);
    module.Add<VisualTeleport>("VisualTeleport")
        .Base<Component>()
        .Field("exitPortal", &VisualTeleport::exitPortal)
        .Field("arrowEffects", &VisualTeleport::arrowEffects)
        .Field("arrowEffectsInterval", &VisualTeleport::arrowEffectsInterval);
}

// Only what is set up beforehand is listed. The fibers, the track entry and the running time are
// private, and Bind or the hits fill them in.
void RegisterAnimatedVisuals(TypeModule& module)
{
    module.Add<VisualHitSpine>("VisualHitSpine")
        .Base<Component>()
        .Field("spine", &VisualHitSpine::spine)
        .Field("idleAnimation", &VisualHitSpine::idleAnimation)
        .Field("hitAnimation", &VisualHitSpine::hitAnimation);
    // The curve and the largest angle together shape the swing about the pivot; the fiber that
    // plays it is made anew for each hit.
    module.Add<VisualHittableShaker>("VisualHittableShaker")
        .Base<Component>()
        .Field("shakePivot", &VisualHittableShaker::shakePivot)
        .Field("shakeCurve", &VisualHittableShaker::shakeCurve)
        .Field("maxAngle", &VisualHittableShaker::maxAngle);
    module.Add<VisualFridge>("VisualFridge")
        .Base<Component>()
        .Field("spine", &VisualFridge::spine)
        .Field("openAnimation", &VisualFridge::openAnimation);
    // The two times bound the random pause before each idle, and idleAnimations is the list that
    // the idle is drawn from.
    module.Add<VisualRat>("VisualRat")
        .Base<Component>()
        .Field("spine", &VisualRat::spine)
        .Field("idleAnimations", &VisualRat::idleAnimations)
        .Field("minTimeBetweenIdles", &VisualRat::minTimeBetweenIdles)
        .Field("maxTimeBetweenIdles", &VisualRat::maxTimeBetweenIdles);
}

// The naming here is mixed: some registered names begin with a capital although their members do
// not. A lookup has to use the string exactly as it is written, not the member's spelling.
void RegisterEffectVisuals(TypeModule& module)
{
    module.Add<VisualHitSpawner>("VisualHitSpawner").Base<Component>().Field("effects", &VisualHitSpawner::effects);
    // Three of these names are capitalised and location is not, so the strings cannot be derived
    // from the members by one rule.
    module.Add<VisualHitSpawner::HitEffect>("VisualHitSpawner.HitEffect")
        .Field("NumHitpoints", &VisualHitSpawner::HitEffect::numHitpoints)
        .Field("EffectName", &VisualHitSpawner::HitEffect::effectName)
        .Field("location", &VisualHitSpawner::HitEffect::location)
        .Field("SendColor", &VisualHitSpawner::HitEffect::sendColor);
    module.Add<VisualHittableSpawner>("VisualHittableSpawner")
        .Base<Component>()
        .Field("effectName", &VisualHittableSpawner::effectName)
        .Field("sendEntity", &VisualHittableSpawner::sendEntity);
    // The string addtionalEffects is spelled like its member. Changing one without the other
    // compiles, but changing the string changes the name that the module knows.
    module.Add<VisualAttackEffectSpawner>("VisualAttackEffectSpawner")
        .Base<Component>()
        .Field("EffectToSpawn", &VisualAttackEffectSpawner::effectToSpawn)
        .Field("addtionalEffects", &VisualAttackEffectSpawner::addtionalEffects)
        .Field("delayAfterEffect", &VisualAttackEffectSpawner::delayAfterEffect);
    // The delay is the one setting; the targets, colour and time of the attack are gathered while
    // it runs.
    module.Add<VisualMagicEffect>("VisualMagicEffect")
        .Base<Component>()
        .Field("delayAfterEffect", &VisualMagicEffect::delayAfterEffect);
}

// Each sound field is a weak reference that may stay empty, in which case the component plays
// nothing.
void RegisterSoundVisuals(TypeModule& module)
{
    module.Add<PlaySoundOnAttacked>("PlaySoundOnAttacked")
        .Base<Component>()
        .Field("sound", &PlaySoundOnAttacked::sound);
    module.Add<PlaySoundOnHit>("PlaySoundOnHit").Base<Component>().Field("sounds", &PlaySoundOnHit::sounds);
    // The hit points and the sound are capitalised here, as in VisualHitSpawner.HitEffect, while
    // the list that holds them is not.
    module.Add<PlaySoundOnHit::HitSound>("PlaySoundOnHit.HitSound")
        .Field("NumHitpoints", &PlaySoundOnHit::HitSound::numHitpoints)
        .Field("Sound", &PlaySoundOnHit::HitSound::sound);
    module.Add<PlaySoundOnHittableHit>("PlaySoundOnHittableHit")
        .Base<Component>()
        .Field("sound", &PlaySoundOnHittableHit::sound);
}

} // namespace

// A helper that is not called from here leaves its whole family out of the module.
void RegisterVisualTypes(TypeModule& module)
{
    RegisterColorVisuals(module);
    RegisterStateVisuals(module);
    RegisterAnimatedVisuals(module);
    RegisterEffectVisuals(module);
    RegisterSoundVisuals(module);
}

} // namespace fizzmere::board_view

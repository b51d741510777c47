#pragma once

#include "engine/animation/AnimationCurve.h"
#include "runtime/assets/SingletonAsset.h"

// The curves and materials by which the map's avatar moves and the power pieces go off.

namespace fizzmere {
class Material;
}

namespace fizzmere::level {

class MapVisualSettings : public runtime::SingletonAsset<MapVisualSettings>
{
public:
    static void Describe(TypeBuilder<MapVisualSettings>& type);

    AnimationCurve avatarMoveCurve;
};

class PowerVisualSettings : public runtime::SingletonAsset<PowerVisualSettings>
{
public:
    static void Describe(TypeBuilder<PowerVisualSettings>& type);

    AnimationCurve pieceGrowCurve;
    AnimationCurve pieceMoveCurve;
    AnimationCurve flashScreenCurve;
    AnimationCurve notesExpandCurve;
    AnimationCurve bluebubbleExpandCurve;
    AnimationCurve frogHitEffectScaleCurve;
    Ref<Material> rainbowHitEffectMaterial;
};

} // namespace fizzmere::level

/*
 * Describes the two visual settings singletons to the type system, each with its own asset path
 * and a name for each of its curves and materials. A field is known to the description only
 * through its line here, so a new member in the header needs a matching Field call.
 */
#include "level/data/VisualSettings.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"

namespace fizzmere::level {

void MapVisualSettings::Describe(TypeBuilder<MapVisualSettings>& type)
{
    type.Name("MapVisualSettings")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Database]/Resources/MapVisualSettings.asset"})
        .Field("avatarMoveCurve", &MapVisualSettings::avatarMoveCurve);
}

void PowerVisualSettings::Describe(TypeBuilder<PowerVisualSettings>& type)
{
    // The attribute path ends in the same name as the type, and both are separate literals, so
    // renaming one does not change the other.
    type.Name("PowerVisualSettings")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Database]/Resources/PowerVisualSettings.asset"})
        .Field("pieceGrowCurve", &PowerVisualSettings::pieceGrowCurve)
        .Field("pieceMoveCurve", &PowerVisualSettings::pieceMoveCurve)
        .Field("flashScreenCurve", &PowerVisualSettings::flashScreenCurve)
        .Field("notesExpandCurve", &PowerVisualSettings::notesExpandCurve)
        .Field("bluebubbleExpandCurve", &PowerVisualSettings::bluebubbleExpandCurve)
        .Field("frogHitEffectScaleCurve", &PowerVisualSettings::frogHitEffectScaleCurve)
        .Field("rainbowHitEffectMaterial", &PowerVisualSettings::rainbowHitEffectMaterial);
}

} // namespace fizzmere::level

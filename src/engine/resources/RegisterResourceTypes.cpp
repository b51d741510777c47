/*
 * Enters the resource classes in a type module; the fields named for SheetSprite are what lets
 * code that works from type descriptions reach them by those names.
 */
#include "engine/resources/RegisterResourceTypes.h"

#include "core/types/TypeRegistry.h"
#include "engine/resources/SpriteSheet.h"
#include "engine/resources/TextAsset.h"

namespace fizzmere {

void RegisterResourceTypes(TypeModule& module)
{
    module.Add<TextAsset>("TextAsset");
    module.Add<SpriteSheet>();
    module.Add<SheetSprite>("SheetSprite")
        .Field("name", &SheetSprite::name)
        .Field("outer", &SheetSprite::outer)
        .Field("inner", &SheetSprite::inner)
        .Field("pixelSize", &SheetSprite::pixelSize);
}

} // namespace fizzmere

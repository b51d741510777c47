/*
 * Picks a sprite name at random on each enabling.
 */
#include "popups/widgets/SpriteRandomizer.h"

#include "core/types/TypeBuilder.h"
#include "engine/time/Random.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

void SpriteRandomizer::Describe(TypeBuilder<SpriteRandomizer>& type)
{
    type.Name("SpriteRandomizer")
        .Base<Component>()
        .Field("sprite", &SpriteRandomizer::sprite)
        .Field("randomSpriteNames", &SpriteRandomizer::randomSpriteNames);
}

void SpriteRandomizer::OnEnabled()
{
    // An unset sprite or an empty list leaves the picture as it is. No earlier pick is remembered,
    // so the same name can come up twice running.
    if (sprite && !randomSpriteNames.empty())
        sprite->SetSpriteName(At(randomSpriteNames, Random::Range(0, static_cast<int>(randomSpriteNames.size()))));
}

} // namespace fizzmere::popups

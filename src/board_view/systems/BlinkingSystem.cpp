/*
 * Flashes the sprites of a set of pieces by painting them with the highlight material in a
 * changing colour. BlinkEntity collects the sprites and their colours once at the start, repaints
 * that same list during the blinks, and gives the colours back on exit. Subclasses run the
 * routine.
 */
#include "board_view/systems/BlinkingSystem.h"

#include "board_view/systems/Renderable.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "ui/widgets/sprites/UIAtlas.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::board_view {

using namespace ui;

namespace {

struct SpriteColor
{
    Weak<UISprite> sprite;
    Color original;
};

std::vector<SpriteColor> SpritesOf(const board::EntityList& pieces)
{
    std::vector<SpriteColor> sprites;
    for (const Ref<board::Entity>& piece : pieces)
    {
        // A piece without a scene object is skipped, and one that gets its object later does not
        // join a blink already under way.
        const Weak<SceneObject>& object = piece->Get<Renderable>().GetSceneObject();
        if (!object)
            continue;

        // A sprite in another system's blink has lost its own colour for now, and that system will bring it back.
        for (const Weak<UISprite>& sprite : object->GetComponentsInChildren<UISprite>())
        {
            if (sprite->MaterialIndex() != UIAtlas::HighlightMaterial)
                sprites.push_back({sprite, sprite->GetColor()});
        }
    }
    return sprites;
}

// Without a colour, each sprite gets back the one stored with it. Sprites destroyed since they
// were collected are passed over.
void Paint(const std::vector<SpriteColor>& sprites, int material, std::optional<Color> color)
{
    for (const auto& [sprite, original] : sprites)
    {
        if (!sprite)
            continue;
        sprite->SetMaterialIndex(material);
        sprite->SetColor(color.value_or(original));
    }
}

} // namespace

void BlinkingSystem::Describe(TypeBuilder<BlinkingSystem>& type)
{
    type.Name("BlinkingSystem")
        .Base<Component>()
        .Field("blinkDuration", &BlinkingSystem::blinkDuration)
        .Field("blinkCount", &BlinkingSystem::blinkCount)
        .Field("sourceColor", &BlinkingSystem::sourceColor)
        .Field("destColor", &BlinkingSystem::destColor);
}

Routine BlinkingSystem::BlinkEntity(board::EntityList pieces)
{
    const std::vector<SpriteColor> sprites = SpritesOf(pieces);
    // Registered before the first paint, so that a blink stopped halfway is undone too. The
    // handler holds its own copy of the list and does not lean on the routine's locals.
    co_yield Fiber::OnExit{[sprites] { Paint(sprites, UIAtlas::NormalMaterial, std::nullopt); }};

    for (int blink = 0; blink < blinkCount; ++blink)
    {
        co_yield FiberAnimation::Animate(blinkDuration, [&](float t) {
            // The sine rises from 0 to 1 at t = 0.5 and falls back to 0, so a blink starts and
            // ends at sourceColor and peaks at destColor. Successive blinks therefore join without
            // a jump.
            Paint(sprites, UIAtlas::HighlightMaterial, Lerp(sourceColor, destColor, std::sin(t * pi)));
        });
    }
}

} // namespace fizzmere::board_view

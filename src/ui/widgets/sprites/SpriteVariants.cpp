/*
 * Varies how a sprite is filled or which one is shown. The tiled sprite lays out its own quads,
 * the tapered one reshapes the base class's fill, and the animation steps through a sorted list of
 * names that RebuildSpriteList collects and Update walks. That list is a snapshot, so it must be
 * rebuilt after a change of the atlas.
 */
#include "ui/widgets/sprites/SpriteVariants.h"

#include "core/text/Collation.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "ui/widgets/MeshData.h"
#include "ui/widgets/modifiers/UITaperModifier.h"

namespace fizzmere::ui {

void UITiledSprite::OnFill(MeshData& data)
{
    const Ref<Texture> texture = MainTexture();
    if (!texture || !GetSprite())
        return;

    constexpr float smallestTile = 0.01f;
    const Rect uv = InnerUV();
    const Vector2 size = Size();
    // The tile's share of the widget: 64 texture pixels on a widget 320 wide, at pixel sizes of 1,
    // give 0.2, or five tiles across.
    Vector2 tile = glm::abs(uv.Size() * texture->Size() / size) * Atlas()->PixelSize() * PixelSizeFactor();
    // Written as a negation so that NaN, as from 0 / 0, is caught too. A step of zero would keep
    // the loops below from ending.
    if (!(tile.x >= smallestTile && tile.y >= smallestTile))
        tile = Vector2(smallestTile);

    // Shares of the widget, rightwards and downwards. Rounding must not add a sliver of a tile.
    constexpr float end = 1 - 1e-4f;
    for (float y = 0; y < end; y += tile.y)
        for (float x = 0; x < end; x += tile.x)
        {
            const Vector2 extent = glm::min(tile, 1.f - Vector2(x, y));
            // A cut tile shows the same part of the art: with tiles of 0.3 the fourth is 0.1 wide
            // and shows the left third. Cuts at the bottom keep the top of the art.
            const Vector2 shown = uv.Size() * extent / tile;
            data.AddCorners({Vector2(x, -y - extent.y) * size, Vector2(x + extent.x, -y) * size},
                            {{uv.XMin(), uv.YMax() - shown.y}, {uv.XMin() + shown.x, uv.YMax()}}, GetColor());
        }
}

void UITaperedSprite::Describe(TypeBuilder<UITaperedSprite>& type)
{
    type.Name("UITaperedSprite")
        .Base<UISprite>()
        .Property("TaperAmount", &UITaperedSprite::TaperAmount, &UITaperedSprite::SetTaperAmount, Stored{});
}

void UITaperedSprite::OnFill(MeshData& data)
{
    // Taper moves the vertices it finds, so the fill comes first.
    UISprite::OnFill(data);
    UITaperModifier::Taper(data, taperAmount);
}

void UISpriteAnimation::Describe(TypeBuilder<UISpriteAnimation>& type)
{
    type.Name("UISpriteAnimation")
        .Base<Component>()
        .Field("framesPerSecond", &UISpriteAnimation::framesPerSecond)
        .Field("namePrefix", &UISpriteAnimation::namePrefix);
}

void UISpriteAnimation::RebuildSpriteList()
{
    sprite = Owner()->GetComponent<UISprite>();
    // Cleared before the early return, so that without a sprite or an atlas Update finds no names
    // and stays idle.
    spriteNames.clear();
    if (!sprite || !sprite->Atlas())
        return;
    for (const Ref<UIAtlas::Sprite>& record : sprite->Atlas()->SpriteList())
        if (record->name.starts_with(namePrefix))
            spriteNames.push_back(record->name);
    std::ranges::stable_sort(spriteNames, [](const auto& a, const auto& b) { return CompareInvariant(a, b) < 0; });
}

void UISpriteAnimation::Update()
{
    if (spriteNames.size() < 2)
        return;
    elapsed += Time::DeltaTime();
    const float step = framesPerSecond > 0 ? 1 / static_cast<float>(framesPerSecond) : 0;
    // With a step of 0 this still holds the picture while no time passes.
    if (elapsed <= step)
        return;
    // The remainder carries over: at 30 a second, 0.05 s leaves about 0.017 s. After a long frame
    // the surplus is worked off one picture per update.
    elapsed = framesPerSecond > 0 ? elapsed - step : 0;
    // The index survives a rebuild. If the new list is shorter, this also brings it back to 0.
    index = index + 1 < spriteNames.size() ? index + 1 : 0;
    sprite->SetSpriteName(spriteNames[index]);
}

} // namespace fizzmere::ui

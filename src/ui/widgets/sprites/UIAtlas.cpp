/*
 * Looks up and converts named sprites and tells their users about changes. Sprites, coordinates
 * and pixel size are read from and written to the last atlas on the chain of replacements, while
 * each atlas keeps its own list of materials. Name look-ups go through a sorted index that is
 * built when first needed. Setting the pixel size or the replacement refreshes the users itself;
 * after other changes MarkAsDirty has to be called.
 */
#include "ui/widgets/sprites/UIAtlas.h"

#include "core/math/Scalar.h"
#include "core/text/Text.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetFormat.h"
#include "engine/resources/AssetLibrary.h"
#include "engine/resources/SpriteSheet.h"
#include "engine/scene/Scene.h"
#include "ui/shared/ReplacementChain.h"
#include "ui/widgets/UIMath.h"
#include "ui/widgets/sprites/UISprite.h"

#include <algorithm>

namespace fizzmere::ui {
namespace {

/// By MaterialIndex.
constexpr std::string_view sheetShaders[] = {"Unlit/Transparent Colored", "Unlit/Additive", "Unlit/Greyscale",
                                             "Unlit/Highlight"};

Ref<Object> DecodeSheet(const AssetFile& file)
{
    const auto sheet = Cast<SpriteSheet>(file.Library().Load(file.Path(), TypeOf<SpriteSheet>()));
    return sheet ? New<UIAtlas>(*sheet) : nullptr;
}

} // namespace

void UIAtlas::Describe(TypeBuilder<UIAtlas>& type)
{
    type.Name("UIAtlas").Attributes(AssetFormat{".asset", DecodeSheet});
}

bool UIAtlas::Sprite::HasPadding() const
{
    return paddingLeft != 0 || paddingRight != 0 || paddingTop != 0 || paddingBottom != 0;
}

// A local static is constructed on the first call, so subscribing works even during static
// initialisation.
Event<const UIAtlas&>& UIAtlas::Dirtied()
{
    static Event<const UIAtlas&> event;
    return event;
}

bool UIAtlas::CheckIfRelated(const UIAtlas* a, const UIAtlas* b)
{
    // Asks both ways, as either may be the one further down the chain. Two atlases that merely
    // share a replacement are not related.
    return a && b && (a->References(b) || b->References(a));
}

UIAtlas::UIAtlas(const SpriteSheet& sheet) : coordinates(Coordinates::Pixels)
{
    // The order has to match MaterialIndex, whose values are places in this list.
    for (const std::string_view shader : sheetShaders)
        materials.push_back(New<Material>(shader, sheet.GetTexture()));

    for (const SheetSprite& source : sheet.Sprites())
    {
        // Padding and the half-sprite flags keep their defaults, as they are not taken from the
        // sheet.
        Sprite& sprite = *sprites.emplace_back(New<Sprite>());
        sprite.name = source.name;
        sprite.outer = source.outer;
        sprite.inner = source.inner;
        sprite.pixelSizeFactor = source.pixelSize;
    }
}

Ref<UIAtlas::Sprite> UIAtlas::GetSprite(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    // The pieces that the board brings in look theirs up by name, a few dozen in a frame.
    const UIAtlas& last = Last();
    const std::vector<Ref<Sprite>>& list = last.sprites;
    // SetSpriteList clears the index, so a differing length means it has yet to be built for this
    // list.
    if (last.byName.size() != list.size())
        last.SortNames();
    const auto nameAt = [&list](std::uint32_t place) -> std::string_view { return list[place]->name; };
    // Hits are compared by the sprite's current name, so an index made stale by a rename can miss
    // a sprite but not return one of another name.
    if (const auto found = std::ranges::lower_bound(last.byName, name, {}, nameAt);
        found != last.byName.end() && nameAt(*found) == name)
        return list[*found];

    // A record that was renamed since.
    const auto found = std::ranges::find(list, name, &Sprite::name);
    return found == list.end() ? nullptr : *found;
}

// Covers this atlas's own list, which is why GetSprite calls it on the last one. The names b, a, b
// give the places 1, 0, 2, and the stable sort keeps the first b ahead of the second.
void UIAtlas::SortNames() const
{
    byName.resize(sprites.size());
    for (std::uint32_t place = 0; place < byName.size(); ++place)
        byName[place] = place;
    std::ranges::stable_sort(byName, {},
                             [this](std::uint32_t place) -> std::string_view { return sprites[place]->name; });
}

std::vector<std::string> UIAtlas::GetListOfSprites(std::string_view match) const
{
    const auto keywords = Split(ToLower(match), ' ', EmptyPieces::Drop);
    std::vector<std::string> names;
    for (const Ref<Sprite>& sprite : SpriteList())
    {
        if (sprite->name.empty())
            continue;
        // Drops the partial matches gathered so far.
        if (EqualsIgnoringCase(sprite->name, match))
            return {sprite->name};
        const std::string lowerName = ToLower(sprite->name);
        // Words may come in any order: "red but" finds "Button Red". Without words the condition
        // holds for every name.
        if (std::ranges::all_of(keywords, [&](const std::string& word) { return ContainsText(lowerName, word); }))
            names.push_back(sprite->name);
    }
    return names;
}

Ref<Material> UIAtlas::GetMaterial() const
{
    return materials.empty() ? nullptr : materials.front();
}

void UIAtlas::SetMaterial(Ref<Material> value)
{
    // Makes the first slot if there is none; the materials after it stay.
    if (materials.empty())
        materials.emplace_back();
    materials.front() = std::move(value);
}

Ref<Texture> UIAtlas::GetTexture() const
{
    const Ref<Material> material = SpriteMaterial();
    return material ? material->MainTexture() : nullptr;
}

void UIAtlas::SetCoordinates(Coordinates value)
{
    const Ref<Texture> texture = GetTexture();
    // The conversion needs the texture's size, so without a texture both the unit and the
    // rectangles stay as they are.
    if (value == GetCoordinates() || !texture)
        return;

    Last().coordinates = value;
    // Rewrites the shared records in place, so whoever holds one of these sprites sees the new
    // unit as well.
    for (const Ref<Sprite>& sprite : SpriteList())
        for (Rect* rect : {&sprite->outer, &sprite->inner})
            *rect = value == Coordinates::TexCoords
                        ? UIMath::ConvertToTexCoords(*rect, texture->Width(), texture->Height())
                        : UIMath::ConvertToPixels(*rect, texture->Width(), texture->Height(), true);
}

Rect UIAtlas::TexCoordsOf(const Rect& rect) const
{
    const Ref<Texture> texture = GetTexture();
    // The rectangle must be in the atlas's current unit. In pixels, an x of 64 on a texture 256
    // wide becomes 0.25.
    if (!texture || GetCoordinates() == Coordinates::TexCoords)
        return rect;
    return UIMath::ConvertToTexCoords(rect, texture->Width(), texture->Height());
}

void UIAtlas::SetPixelSize(float value)
{
    value = Clamp(value, 0.25f, 4);
    // Compares after clamping: asking for 10 when the size is already 4 refreshes nothing.
    if (std::exchange(Last().pixelSize, value) != value)
        Last().MarkAsDirty();
}

void UIAtlas::SetReplacement(Ref<UIAtlas> value)
{
    SetReplacementOf(*this, std::move(value), [this](Ref<UIAtlas> next) {
        // The first call reaches the atlas that is being left, the second the one that takes its
        // place.
        if (replacement)
            MarkAsDirty();
        replacement = std::move(next);
        MarkAsDirty();
    });
}

bool UIAtlas::References(const UIAtlas* atlas) const
{
    // Like Last, this recursion ends at an atlas without a replacement, so the chain must not form
    // a ring.
    return atlas == this || (replacement && replacement->References(atlas));
}

void UIAtlas::MarkAsDirty()
{
    // Goes down the chain first, so Dirtied is raised once for each atlas on it, beginning with
    // the last.
    if (replacement)
        replacement->MarkAsDirty();

    // Includes inactive sprites, so that they are up to date when they are shown again.
    for (const Weak<UISprite>& sprite : Scene::FindComponents<UISprite>(Inactive::Include))
    {
        const Ref<UIAtlas> atlas = sprite->Atlas();
        if (!CheckIfRelated(this, atlas.Get()))
            continue;
        // Taking the atlas away and giving it back makes the sprite go through a change although
        // the atlas is the same object.
        sprite->SetAtlas(nullptr);
        sprite->SetAtlas(atlas);
    }
    Dirtied().Raise(*this);
}

} // namespace fizzmere::ui

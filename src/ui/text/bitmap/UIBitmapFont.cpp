/*
 * Turns entries of a glyph table into boxes to draw and texture coordinates. Most of the state is
 * read from the last font in the chain of replacements. Its sprite is looked up when the region is
 * first needed, which sets the region and may clip the table. GetGlyphInfo then joins table,
 * region and font size.
 */
#include "ui/text/bitmap/UIBitmapFont.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "ui/shared/ReplacementChain.h"
#include "ui/widgets/UIMath.h"

namespace fizzmere::ui {

void UIBitmapFont::Describe(TypeBuilder<UIBitmapFont>& type)
{
    type.Name("UIBitmapFont")
        .Base<UIFont>()
        .Field("bmFont", &UIBitmapFont::table)
        .Property("replacement", &UIBitmapFont::Replacement, &UIBitmapFont::SetReplacement)
        .Field("name", &UIBitmapFont::name)
        .Field("material", &UIBitmapFont::material)
        .Field("atlas", &UIBitmapFont::atlas)
        .Field("uvRect", &UIBitmapFont::uvRect)
        .Field("defaultSize", &UIBitmapFont::defaultSize)
        .Field("baselineAdjust", &UIBitmapFont::baselineAdjust)
        .Field("spacing", &UIBitmapFont::spacing)
        .Field("stretching", &UIBitmapFont::stretching)
        .Field("italicFactor", &UIBitmapFont::italicFactor)
        .Field("upperCaseOnly", &UIBitmapFont::upperCaseOnly);
}

void UIBitmapFont::SetAtlas(Ref<UIAtlas> value)
{
    UIBitmapFont& last = Last();
    if (last.atlas && !value)
    {
        // Material and region have to be copied while the atlas is still there to give them.
        last.material = last.atlas->SpriteMaterial();
        last.LookUpSprite();
    }
    Change(last.atlas, value);
}

void UIBitmapFont::LookUpSprite()
{
    // A sprite once found is kept, so later calls return here.
    if (sprite || !atlas || table.spriteName.empty())
        return;
    sprite = atlas->GetSprite(table.spriteName);
    if (!sprite)
        sprite = atlas->GetSprite(name);
    if (sprite)
        TakeRegionOfSprite();
    else
        table.spriteName.clear();
}

void UIBitmapFont::TakeRegionOfSprite()
{
    const Ref<Texture> texture = atlas->GetTexture();
    if (!texture)
        return;
    const Rect outer = atlas->TexCoordsOf(sprite->outer);
    uvRect = outer;
    if (!sprite->HasPadding())
        return;

    // The table describes the picture with its margins, where other sprites lie now.
    uvRect = Rect::FromMinMax(outer.Min() - outer.Size() * Vector2(sprite->paddingLeft, sprite->paddingBottom),
                              outer.Max() + outer.Size() * Vector2(sprite->paddingRight, sprite->paddingTop));
    const Rect region = UIMath::ConvertToPixels(uvRect, texture->Width(), texture->Height(), true);
    const Rect kept = UIMath::ConvertToPixels(outer, texture->Width(), texture->Height(), true);
    // The bounds are relative to the padded region. If that starts at pixel 100 and the kept part
    // at 104, glyphs lose what lies left of 4.
    table.Trim(RoundToInt(kept.XMin() - region.x), RoundToInt(kept.YMin() - region.y),
               RoundToInt(kept.XMax() - region.x), RoundToInt(kept.YMax() - region.y));
}

Rect UIBitmapFont::UVRect()
{
    Last().LookUpSprite();
    return Last().uvRect;
}

Ref<Material> UIBitmapFont::GetMaterial()
{
    return Atlas() ? Atlas()->SpriteMaterial() : Last().material;
}

float UIBitmapFont::NativeSize()
{
    // Going through Size() lets a default size set further down the chain win over the size of the
    // table.
    return replacement ? replacement->Size() : static_cast<float>(table.charSize);
}

void UIBitmapFont::SetItalicFactor(float value)
{
    // With a replacement the value is ignored, whereas setters that use Change write to the last
    // font.
    if (!replacement)
        italicFactor = value;
}

void UIBitmapFont::SetReplacement(Ref<UIBitmapFont> value)
{
    SetReplacementOf(*this, std::move(value), [this](Ref<UIBitmapFont> next) {
        replacement = std::move(next);
        MarkAsDirty();
    });
}

void UIBitmapFont::MarkChainAsDirty()
{
    // Marks this font and those after it. The chain must not loop, since this walk and Last() end
    // only at a font without a replacement.
    for (UIBitmapFont* link = this; link; link = link->replacement.Get())
        link->MarkAsDirty();
}

bool UIBitmapFont::DrawsFrom(const UIAtlas& other)
{
    return UIAtlas::CheckIfRelated(&other, Atlas().Get()) || UIFont::DrawsFrom(other);
}

float UIBitmapFont::ScaleFor(float fontSize)
{
    const int charSize = GetBMFont().charSize;
    // A font size of 24 with glyphs rendered at 32 gives 0.75. A table without a size gives 0
    // instead of a division by zero.
    return charSize > 0 ? fontSize / charSize : 0;
}

float UIBitmapFont::GetAscentFromFontSize(float fontSize)
{
    return GetBMFont().baseOffset * ScaleFor(fontSize);
}

std::optional<UIFont::GlyphInfo> UIBitmapFont::GetGlyphInfo(char16_t character, float fontSize, bool /*calcOnly*/)
{
    // Finding the region may trim the glyphs, so it comes first.
    const Rect region = UVRect();
    BMFont& glyphs = GetBMFont();
    const BMGlyph* const glyph = glyphs.GetGlyph(character);
    if (!glyph)
        return std::nullopt;

    const float scale = ScaleFor(fontSize);
    const Vector2 size(glyph->width, glyph->height);
    // Table offsets run down from the top of the line, while the box is measured up from the
    // baseline. Base 26, offset 6 and height 20 give 0, a glyph that stands on the baseline.
    const Vector2 corner(glyph->offsetX, glyphs.baseOffset - glyph->offsetY - glyph->height);
    const Vector2 texel = region.Size() / Vector2(glyphs.texWidth, glyphs.texHeight);
    // The table counts rows from the top and the region from the bottom. In a region from 0 to 1
    // that is 256 high, a glyph at y 0 with height 64 starts at 1 - 64 / 256 = 0.75.
    const Vector2 uvCorner(region.XMin() + glyph->x * texel.x, region.YMax() - (glyph->y + size.y) * texel.y);
    return GlyphInfo{.advance = glyph->advance * scale,
                     .box = Rect::FromPosition(corner * scale, size * scale),
                     .uv = Rect::FromPosition(uvCorner, size * texel)};
}

} // namespace fizzmere::ui

/*
 * Supplies UIFont's printer with glyphs from an engine font. A font size is first mapped to one of
 * a few pixel sizes by RequestSize, the glyph is looked up at that size, and InfoOf scales its
 * metrics back to the font size. Requests, drawing ahead and outline lookups derive pixel size and
 * reach in the same way, so that they mean the same glyph.
 */
#include "ui/text/UIDynamicFont.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace fizzmere::ui {

void UIDynamicFont::Describe(TypeBuilder<UIDynamicFont>& type)
{
    type.Name("UIDynamicFont")
        .Base<UIFont>()
        .Field("engineFont", &UIDynamicFont::engineFont)
        .Field("baselineAdjust", &UIDynamicFont::baselineAdjust)
        .Field("sizeModifier", &UIDynamicFont::sizeModifier)
        .Field("renderSizes", &UIDynamicFont::renderSizes);
}

int UIDynamicFont::RequestSize(float wantedSize) const
{
    // Takes the first size that is large enough, so the list must ascend: with 16, 32 and 64, a
    // wanted 20 gives 32, and 100 falls back to 64.
    if (renderSizes.empty())
        return MeasureSize;
    const auto found = std::ranges::find_if(renderSizes, [&](int size) { return size >= wantedSize; });
    return found == renderSizes.end() ? renderSizes.back() : *found;
}

Ref<Material> UIDynamicFont::GetMaterial()
{
    if (!IsValid())
        return nullptr;
    if (!customMaterial)
        customMaterial = New<Material>("Unlit/Font");
    // Set on each call, because the material outlives a change of engineFont or of its texture.
    customMaterial->SetMainTexture(engineFont->GetTexture());
    return customMaterial;
}

float UIDynamicFont::GetAscentFromFontSize(float fontSize)
{
    // The ascent is a share of the line height, since a printed line is as high as the font size.
    // Ascent 18 of 24 with an adjustment of 0.05 gives 0.7, or 14 at size 20.
    return IsValid() ? (1.f * engineFont->Ascent() / engineFont->LineHeight() - baselineAdjust) * fontSize : 0;
}

float UIDynamicFont::GetLineHeightFromFontSize(float fontSize)
{
    return IsValid() ? fontSize / engineFont->Size() * engineFont->LineHeight() : 0;
}

std::optional<UIFont::GlyphInfo> UIDynamicFont::GetGlyphInfo(char16_t character, float fontSize, bool calcOnly)
{
    // Measuring uses one fixed pixel size whatever the font size, and leaves the scaling to
    // InfoOf.
    const int pixelSize = calcOnly ? MeasureSize : RequestSize(fontSize);
    const auto glyph = IsValid() ? engineFont->FindGlyph(character, pixelSize) : std::nullopt;
    if (!glyph)
        return std::nullopt;
    return InfoOf(*glyph, fontSize);
}

std::optional<UIFont::GlyphInfo> UIDynamicFont::GetOutlineGlyphInfo(char16_t character, float fontSize, Vector2 outline)
{
    const int pixelSize = RequestSize(fontSize);
    const auto glyph =
        IsValid() ? engineFont->FindGlyph(character, pixelSize, OutlineReach(outline, pixelSize)) : std::nullopt;
    if (!glyph)
        return std::nullopt;
    return InfoOf(*glyph, fontSize);
}

UIFont::GlyphInfo UIDynamicFont::InfoOf(const Glyph& glyph, float fontSize) const
{
    // Divides by the size the glyph reports: a glyph of 32 at font size 40 with a modifier of 0.1
    // is scaled by 1.375.
    const float scale = fontSize / glyph.size * (1 + sizeModifier);
    return {.advance = glyph.advance * scale,
            .box = Rect::FromMinMax(Vector2(glyph.min) * scale, Vector2(glyph.max) * scale),
            .uv = glyph.uv};
}

Vector2 UIDynamicFont::OutlineReach(Vector2 outline, int pixelSize) const
{
    // Glyphs are drawn larger than their pixels by the size modifier; one that draws them at no size needs no reach.
    const float scale = 1 + sizeModifier;
    // An outline of 5 at 40 pixels with a modifier of 0.25 reaches 1.6 pixels; InfoOf enlarges
    // that by 1.25 to 2, which is 5 hundredths of 40 again.
    return scale > 0 ? outline * (static_cast<float>(pixelSize) / 100 / scale) : Vector2(0);
}

void UIDynamicFont::DrawAhead(std::u16string_view text, float fontSize, Vector2 outline)
{
    if (!IsValid())
        return;
    const int pixelSize = RequestSize(fontSize);
    engineFont->DrawAhead(text, pixelSize, OutlineReach(outline, pixelSize));
}

void UIDynamicFont::ForgetDrawnAhead()
{
    if (IsValid())
        engineFont->ForgetDrawnAhead();
}

void UIDynamicFont::RequestCharactersInTexture(std::u16string_view text, float fontSize, Vector2 outline)
{
    // The question mark stands in for an embedded sprite that the font lacks.
    const int pixelSize = RequestSize(fontSize);
    const Vector2 reach = OutlineReach(outline, pixelSize);
    engineFont->RequestCharacters(u"?", pixelSize, reach);
    engineFont->RequestCharacters(text, pixelSize, reach);
}

} // namespace fizzmere::ui

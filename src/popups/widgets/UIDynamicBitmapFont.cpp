/*
 * Takes glyphs from the bitmap font and replaces their advance and box with metrics of an engine
 * font, scaled to the wanted size.
 */
#include "popups/widgets/UIDynamicBitmapFont.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Font.h"

namespace fizzmere::popups {

void UIDynamicBitmapFont::Describe(TypeBuilder<UIDynamicBitmapFont>& type)
{
    type.Name("UIDynamicBitmapFont")
        .Base<UIBitmapFont>()
        .Field("engineFont", &UIDynamicBitmapFont::engineFont)
        .Field("sizeModifier", &UIDynamicBitmapFont::sizeModifier)
        .Field("renderSizes", &UIDynamicBitmapFont::renderSizes);
}

int UIDynamicBitmapFont::RequestSize(float wantedSize) const
{
    // Relies on ascending order: from 20 and 40, a wish for 30 gives 40, and so does 50. An empty
    // list gives MEASURE_SIZE.
    for (const int size : renderSizes)
        if (static_cast<float>(size) >= wantedSize)
            return size;
    return renderSizes.empty() ? MEASURE_SIZE : renderSizes.back();
}

float UIDynamicBitmapFont::GetAscentFromFontSize(float fontSize)
{
    if (!IsValid())
        return 0;
    // Ascent as a share of the line height, less the baseline adjustment: ascent 16, line height
    // 20, adjustment 0.1 and size 30 give 0.7 * 30 = 21.
    return (static_cast<float>(engineFont->Ascent()) / static_cast<float>(engineFont->LineHeight()) -
            BaselineAdjust()) *
           fontSize;
}

float UIDynamicBitmapFont::GetLineHeightFromFontSize(float fontSize)
{
    if (!IsValid())
        return 0;
    return fontSize / static_cast<float>(engineFont->Size()) * static_cast<float>(engineFont->LineHeight());
}

std::optional<ui::UIFont::GlyphInfo> UIDynamicBitmapFont::GetGlyphInfo(char16_t character, float fontSize,
                                                                       bool calcOnly)
{
    std::optional<GlyphInfo> info = UIBitmapFont::GetGlyphInfo(character, fontSize, calcOnly);
    const int size = calcOnly ? MEASURE_SIZE : RequestSize(fontSize);
    const std::optional<Glyph> metrics = engineFont->FindGlyph(character, size);
    // If either font lacks the glyph, the bitmap font's answer is returned unchanged, which may be
    // empty.
    if (!info || !metrics)
        return info;

    // Undoes the size at which the metrics were requested: size 30 from metrics at 40, with a
    // modifier of 0.2, gives 0.75 * 1.2 = 0.9.
    const float scale = fontSize / static_cast<float>(size) * (sizeModifier + 1);
    const Vector2 corner = Vector2(metrics->min) * scale;
    const Vector2 extent = Vector2(metrics->max - metrics->min) * scale;
    info->advance = metrics->advance * scale;
    info->box = {corner.x, corner.y, extent.x, extent.y};
    return info;
}

} // namespace fizzmere::popups

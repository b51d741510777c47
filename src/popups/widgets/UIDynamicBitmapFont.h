#pragma once

#include "ui/text/bitmap/UIBitmapFont.h"

namespace fizzmere {
class Font;
}

namespace fizzmere::popups {

/// Draws the pictures of a bitmap font with the metrics of an outline font.
class UIDynamicBitmapFont : public ui::UIBitmapFont
{
public:
    static constexpr int MEASURE_SIZE = 20;

    /// The first of `renderSizes` that is large enough, or else the last.
    int RequestSize(float wantedSize) const;

    float GetAscentFromFontSize(float fontSize) override;
    float GetLineHeightFromFontSize(float fontSize) override;

    static void Describe(TypeBuilder<UIDynamicBitmapFont>& type);

    Ref<Font> engineFont;
    float sizeModifier = 0;

    /// Ascending.
    std::vector<int> renderSizes;

protected:
    std::optional<GlyphInfo> GetGlyphInfo(char16_t character, float fontSize, bool calcOnly) override;
};

} // namespace fizzmere::popups

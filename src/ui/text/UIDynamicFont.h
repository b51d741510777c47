#pragma once

#include "ui/text/UIFont.h"

namespace fizzmere {
class Font;
struct Glyph;
} // namespace fizzmere

namespace fizzmere::ui {

/// Draws from an engine font, which rasterises its glyphs on demand at a few sizes.
class UIDynamicFont : public UIFont
{
public:
    static constexpr int MeasureSize = 20;

    Ref<Font> engineFont;

    /// Raises the baseline by this fraction of the font size.
    float baselineAdjust = 0;

    /// Glyphs are scaled by 1 + this.
    float sizeModifier = 0;

    /// In pixels, from small to large.
    std::vector<int> renderSizes;

    /// The size in pixels at which glyphs of that font size are rasterised.
    int RequestSize(float wantedSize) const;

    bool IsValid() override { return bool(engineFont); }
    Ref<Material> GetMaterial() override;
    float GetAscentFromFontSize(float fontSize) override;
    float GetLineHeightFromFontSize(float fontSize) override;
    void DrawAhead(std::u16string_view text, float fontSize, Vector2 outline) override;
    void ForgetDrawnAhead() override;

    static void Describe(TypeBuilder<UIDynamicFont>& type);

protected:
    std::optional<GlyphInfo> GetGlyphInfo(char16_t character, float fontSize, bool calcOnly) override;
    std::optional<GlyphInfo> GetOutlineGlyphInfo(char16_t character, float fontSize, Vector2 outline) override;
    void RequestCharactersInTexture(std::u16string_view text, float fontSize, Vector2 outline) override;

private:
    /// An outline in hundredths of the font size, in pixels of the glyphs of that size.
    Vector2 OutlineReach(Vector2 outline, int pixelSize) const;
    GlyphInfo InfoOf(const Glyph& glyph, float fontSize) const;

    Ref<Material> customMaterial;
};

} // namespace fizzmere::ui

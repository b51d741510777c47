#pragma once

#include "core/math/Color.h"
#include "core/math/Rect.h"
#include "core/types/TypeOf.h"
#include "ui/text/WordWrapCalculator.h"
#include "ui/widgets/UIPivot.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fizzmere {
class Material;
}

namespace fizzmere::ui {

class MeshData;
class UIAtlas;

/// A font asset, and the printer that turns a text into the quads of a widget. Characters are UTF-16 units, and a line
/// is as high as the font size.
class UIFont : public IGlyphAdvanceProvider
{
public:
    static constexpr float MaxFontSize = 1000;

    /// The characters from here up to, but without, the end stand for the embedded sprites, in their order.
    static constexpr char16_t PrivateUnicodeStart = 0xE000;
    static constexpr char16_t PrivateUnicodeEnd = 0xF8FF;

    struct GlyphInfo
    {
        float advance = 0;

        /// From the pen on the baseline, y up.
        Rect box;
        Rect uv;

        /// 0 for characters, 1 for embedded sprites.
        int subMesh = 0;
        bool ignoreColor = false;
    };

    /// A sprite of the default atlas that is drawn in place of a sequence of characters, such as "[C]".
    struct EmbeddedSprite
    {
        std::string spriteName;
        std::string encoding;

        /// It is drawn at the font size times 1 + this.
        float scaleModifier = 0;

        GlyphInfo GetEmbeddedSpriteInfo(float fontSize, UIFont& font) const;
    };

    struct PrintOptions
    {
        Vector2 area;
        Color colorTop = Color::White();
        Color colorBottom = Color::White();
        Alignment alignment = Alignment::Left;
        VAlignment vAlignment = VAlignment::Top;

        /// How many characters fade in at once, less one; at -1 they just appear.
        int typeWriterLookahead = 1;
        float typeWriterProgress = 1;

        /// Only FitText converts encodings.
        bool useEmbeddedSprites = false;

        /// Prints the outline of the text in place of the text, laid out as the text is: each glyph's coverage grown
        /// by this much along each axis, in hundredths of the font size. Zero prints the text.
        Vector2 outline;
    };

    struct FittedText
    {
        float fontSize = 0;
        std::u16string text;
    };

    std::vector<EmbeddedSprite> embeddedSprites;

    /// The gap between lines, as a fraction of the font size.
    float lineSpacingModifier = 0;

    UIFont();

    virtual bool IsValid() = 0;
    virtual Ref<Material> GetMaterial() = 0;
    virtual float GetAscentFromFontSize(float fontSize) = 0;
    virtual float GetLineHeightFromFontSize(float fontSize) = 0;

    /// The material of one sub-mesh; false past the last.
    bool GetMaterials(int index, Ref<Material>& material);

    /// Knows the embedded sprites too. With `calcOnly` the texture coordinates are of no use.
    std::optional<GlyphInfo> TryGetGlyphInfo(char16_t character, float fontSize, bool calcOnly);

    /// The outline of a character (see PrintOptions::outline), drawn with the character's advance from the same pen.
    /// None for an embedded sprite, and for a font that holds no outlines; their outline is eight copies of the glyph,
    /// moved by the outline along each axis and diagonally.
    std::optional<GlyphInfo> TryGetOutlineGlyphInfo(char16_t character, float fontSize, Vector2 outline);
    float GetWidth(char16_t glyph, float fontSize) final;

    /// Appends the text to `meshData`, or only measures it when that is null. Returns the printed size.
    Vector2 Print(std::u16string_view text, float wantedSize, const PrintOptions& options, MeshData* meshData);
    Vector2 Measure(std::u16string_view text, float wantedSize) { return Print(text, wantedSize, {}, nullptr); }

    /// Finds about the largest size at which the text fits the area. A `maxFontSize` of 0 sets no limit.
    FittedText FitText(std::string_view text, const PrintOptions& options, float maxFontSize, bool wordwrap);
    std::u16string WordWrapText(std::u16string_view text, float areaWidth, float textSize);

    /// Puts the characters that stand for the embedded sprites in place of their encodings.
    std::u16string ConvertSpriteEncodingToUnicode(std::string text) const;

    /// Rebuilds every label that shows this font.
    void MarkAsDirty();

    /// Makes sure that the font can draw the text at this size, and its outline too when `outline` is not zero.
    /// Printing asks for what it prints, so printing a text and then its outline asks twice, and a font that makes
    /// room for the outline then may move the glyphs of the text: ask for both first.
    void RequestCharacters(std::u16string_view text, float fontSize, Vector2 outline)
    {
        RequestCharactersInTexture(text, fontSize, outline);
    }

    /// Draws the characters, and their outlines when `outline` is not zero, before a text asks for them, where the
    /// font draws its glyphs only when they are first printed; ForgetDrawnAhead lets go of those not printed since.
    virtual void DrawAhead(std::u16string_view /*text*/, float /*fontSize*/, Vector2 /*outline*/) {}
    virtual void ForgetDrawnAhead() {}

    static void Describe(TypeBuilder<UIFont>& type);

protected:
    /// Runs before a text is drawn.
    virtual void RequestCharactersInTexture(std::u16string_view /*text*/, float /*fontSize*/, Vector2 /*outline*/) {}
    virtual std::optional<GlyphInfo> GetGlyphInfo(char16_t character, float fontSize, bool calcOnly) = 0;
    virtual std::optional<GlyphInfo> GetOutlineGlyphInfo(char16_t /*character*/, float /*fontSize*/,
                                                         Vector2 /*outline*/)
    {
        return std::nullopt;
    }
    virtual bool DrawsFrom(const UIAtlas& atlas);

private:
    FittedText SearchWrappedSize(std::u16string_view text, Vector2 area, float firstSize, float maxSize);

    /// The share of the area that the text takes along each axis.
    Vector2 FillOf(const FittedText& fitted, Vector2 area);
};

} // namespace fizzmere::ui

#pragma once

#include "core/types/TypeOf.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The bitmap fonts, whose characters are pictures on one texture.

namespace fizzmere::ui {

/// One character of a bitmap font, in pixels from the top left of the font's region.
struct BMGlyph
{
    struct Kerning
    {
        int previousChar = 0;
        int amount = 0;
    };

    /// The character's code.
    int index = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    /// From the pen, at the top of the line, to the rectangle.
    int offsetX = 0;
    int offsetY = 0;
    int advance = 0;
    std::vector<Kerning> kerning;

    int GetKerning(int previousChar) const;

    /// Clips the rectangle; what is left of it stays where it was drawn.
    void Trim(int xMin, int yMin, int xMax, int yMax);

    static void Describe(TypeBuilder<BMGlyph>& type);
};

/// The glyph table of a bitmap font.
class BMFont
{
public:
    /// The size in pixels at which the glyphs were rendered.
    int charSize = 0;

    /// From the top of a line to its baseline.
    int baseOffset = 0;

    /// The size of the region that the glyphs lie in.
    int texWidth = 0;
    int texHeight = 0;

    /// The atlas sprite that is that region.
    std::string spriteName;

    /// The older form of the table: a slot for every character code. It is converted on first use.
    std::vector<std::optional<BMGlyph>> legacyGlyphs;

    bool IsValid() { return !saved.empty() || LegacyCheck(); }
    int GlyphCount() { return IsValid() ? static_cast<int>(saved.size()) : 0; }

    /// Null when missing. Valid until a glyph is added.
    BMGlyph* GetGlyph(int index, bool createIfMissing = false);

    void Trim(int xMin, int yMin, int xMax, int yMax);

    static void Describe(TypeBuilder<BMFont>& type);

private:
    bool LegacyCheck();

    std::vector<BMGlyph> saved;

    /// Positions in `saved`, by character code. Built on first use.
    std::unordered_map<int, std::size_t> positions;
};

} // namespace fizzmere::ui

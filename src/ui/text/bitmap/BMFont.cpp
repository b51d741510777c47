/*
 * Keeps the glyphs in a list and finds them by character code through a map of list positions. The
 * map is filled by the first lookup, after any slots of the older table have moved into the list.
 * Trimming changes rectangles but neither adds nor removes glyphs, so the positions stay right.
 */
#include "ui/text/bitmap/BMFont.h"

#include "core/types/TypeBuilder.h"

#include <algorithm>

namespace fizzmere::ui {
namespace {

// Clips one axis to min and max. Start 5, length 10 and offset 2, clipped to 8 and 12, become
// start 8, length 4 and offset 5. A span wholly outside gets length 0.
void TrimAxis(int& start, int& length, int& offset, int min, int max)
{
    // The end must be taken before the start moves.
    const int end = std::min(start + length, max);
    const int cut = std::max(min - start, 0);
    start += cut;
    offset += cut;
    length = std::max(end - start, 0);
}

} // namespace

void BMGlyph::Describe(TypeBuilder<BMGlyph>& type)
{
    type.Name("BMGlyph")
        .Field("index", &BMGlyph::index)
        .Field("x", &BMGlyph::x)
        .Field("y", &BMGlyph::y)
        .Field("width", &BMGlyph::width)
        .Field("height", &BMGlyph::height)
        .Field("offsetX", &BMGlyph::offsetX)
        .Field("offsetY", &BMGlyph::offsetY)
        .Field("advance", &BMGlyph::advance)
        .Field("kerning", &BMGlyph::kerning);
}

int BMGlyph::GetKerning(int previousChar) const
{
    // The first entry for a character wins, and a pair without one has no kerning.
    const auto found = std::ranges::find(kerning, previousChar, &Kerning::previousChar);
    return found == kerning.end() ? 0 : found->amount;
}

void BMGlyph::Trim(int xMin, int yMin, int xMax, int yMax)
{
    TrimAxis(x, width, offsetX, xMin, xMax);
    TrimAxis(y, height, offsetY, yMin, yMax);
}

void BMFont::Describe(TypeBuilder<BMFont>& type)
{
    type.Name("BMFont")
        .Field("charSize", &BMFont::charSize)
        .Field("baseOffset", &BMFont::baseOffset)
        .Field("texWidth", &BMFont::texWidth)
        .Field("texHeight", &BMFont::texHeight)
        .Field("spriteName", &BMFont::spriteName)
        .Field("glyphs", &BMFont::saved)
        .Field("legacyGlyphs", &BMFont::legacyGlyphs);
}

bool BMFont::LegacyCheck()
{
    if (legacyGlyphs.empty())
        return false;
    for (int index = 0; index < std::ssize(legacyGlyphs); ++index)
        if (legacyGlyphs[index])
            saved.emplace_back(*legacyGlyphs[index]).index = index;
    legacyGlyphs.clear();
    return true;
}

BMGlyph* BMFont::GetGlyph(int index, bool createIfMissing)
{
    if (positions.empty() && IsValid())
        for (std::size_t position = 0; position < saved.size(); ++position)
            positions.emplace(saved[position].index, position);

    if (const auto found = positions.find(index); found != positions.end())
        return &At(saved, found->second);
    if (!createIfMissing)
        return nullptr;
    // The size before the insertion is the position of the new glyph.
    positions.emplace(index, saved.size());
    return &saved.emplace_back(BMGlyph{.index = index});
}

void BMFont::Trim(int xMin, int yMin, int xMax, int yMax)
{
    if (!IsValid())
        return;
    for (BMGlyph& glyph : saved)
        glyph.Trim(xMin, yMin, xMax, yMax);
}

} // namespace fizzmere::ui

// Shrinking a picture, as its rows come, to a size that is neither its own nor half of it.
#pragma once

#include "engine/render/HeldLevelRows.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <span>
#include <vector>

namespace fizzmere::graphics_device {

/// Shrinks a picture to a smaller size, neither side larger than the picture's, each texel the average of the area of
/// the picture that it covers, multiplied by alpha. Bands of rows come in order, from the first row upward or from the
/// last downward as a file holds them, and the finished rows go to the bound texture a band at a time. A picture row
/// falls into one or two rows of the smaller size, and a column into one or two of its columns; the spans are counted
/// in whole numbers, so the last row closes exactly.
class ShrinkingUpload
{
public:
    ShrinkingUpload(Vector2Int from, Vector2Int to, HeldLevelRows& sent);

    /// The pixels start at `rows.first`. Without pixels the rows are transparent.
    void Add(std::span<const Pixel> pixels, Texture::RowRange rows);

private:
    /// The weighted channels of the texels that fall into one texel of the smaller size, added four at a time.
    using Sum = float __attribute__((ext_vector_type(4)));

    /// Where picture texel `index` of `count` falls among `into` texels, and how much of each it fills.
    struct Span
    {
        int first = 0;
        float firstWeight = 0;
        float secondWeight = 0;
    };

    /// Adds up a picture row into the texels of the smaller size that its columns fall into. Each texel takes, in
    /// order, the part of the column that reaches into it from the one before and then the columns that begin in it,
    /// as many terms for each texel, those that it lacks adding nothing: zero times a channel.
    void Spread(std::span<const Pixel> row);

    /// Adds the spread row, weighted, to the sums of a row of the smaller size.
    void AddWeighted(float weight, std::vector<Sum>& sums) const;

    /// A pixel multiplied by its alpha, as Premultiplied rounds it, which leaves an opaque one as it is.
    static Sum ChannelsOf(Pixel pixel);

    /// For each texel of the smaller size, the column that reaches into it from the one before, then those that
    /// begin in it, each with the part of it that the texel takes; as many for each texel.
    void ListTerms();

    static Span Split(int index, int count, int into);

    void FinishRow();

    Vector2Int from;
    Vector2Int to;
    HeldLevelRows& sent;
    std::vector<int> termColumns;
    std::vector<float> termWeights;
    std::size_t termsOfTexel = 0;
    std::vector<Sum> channels;
    std::vector<Sum> current;
    std::vector<Sum> next;
    std::vector<Sum> spread;
    std::vector<Pixel> band;
    int bandRows = 1;
    int sourceRow = 0;
    int finishedRows = 0;
    bool isDownward = false;
};

} // namespace fizzmere::graphics_device

// Averaging the area of a picture that each texel of the smaller size covers.
#include "engine/render/ShrinkingUpload.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace fizzmere::graphics_device {

ShrinkingUpload::ShrinkingUpload(Vector2Int from, Vector2Int to, HeldLevelRows& sent)
    : from(from), to(to), sent(sent), channels(static_cast<std::size_t>(from.x))
{
    ListTerms();
    current.assign(static_cast<std::size_t>(to.x), Sum());
    next = current;
    spread = current;
    bandRows = std::max(1, BandPixels / to.x);
}

void ShrinkingUpload::Add(std::span<const Pixel> pixels, Texture::RowRange rows)
{
    const int rowCount = rows.last - rows.first;
    if (sourceRow == 0)
        isDownward = rows.first != 0;
    // Counted from the end where the rows began; a picture is the same upside down.
    for (int counted = 0; counted < rowCount; ++counted, ++sourceRow)
    {
        const int row = isDownward ? rowCount - 1 - counted : counted;
        if (pixels.empty())
            std::ranges::fill(spread, Sum());
        else
            Spread(pixels.subspan(static_cast<std::size_t>(row) * from.x, from.x));
        const Span span = Split(sourceRow, from.y, to.y);
        AddWeighted(span.firstWeight, current);
        // Adding nothing would leave every sum as it is.
        if (span.secondWeight > 0)
            AddWeighted(span.secondWeight, next);
        // The row of the smaller size is whole once a picture row reaches its far edge.
        if (span.secondWeight > 0 || sourceRow == from.y - 1 ||
            static_cast<long long>(sourceRow + 1) * to.y % from.y == 0)
            FinishRow();
    }
}

void ShrinkingUpload::Spread(std::span<const Pixel> row)
{
    // Held in locals, so that the stores are not taken to change where the lists lie.
    Sum* const channelsOfRow = channels.data();
    const int* const columnOf = termColumns.data();
    const float* const weightOf = termWeights.data();
    Sum* const texels = spread.data();
    const std::size_t texelCount = spread.size();
    const std::size_t terms = termsOfTexel;
    for (std::size_t x = 0; x < row.size(); ++x)
        channelsOfRow[x] = ChannelsOf(row[x]);
    for (std::size_t texel = 0, term = 0; texel < texelCount; ++texel)
    {
        Sum sum = weightOf[term] * channelsOfRow[columnOf[term]];
        for (const std::size_t end = term++ + terms; term < end; ++term)
            sum += weightOf[term] * channelsOfRow[columnOf[term]];
        texels[texel] = sum;
    }
}

void ShrinkingUpload::AddWeighted(float weight, std::vector<Sum>& sums) const
{
    const Sum* const texels = spread.data();
    Sum* const into = sums.data();
    for (std::size_t i = 0, count = sums.size(); i < count; ++i)
        into[i] += weight * texels[i];
}

ShrinkingUpload::Sum ShrinkingUpload::ChannelsOf(Pixel pixel)
{
    using Bytes = std::uint8_t __attribute__((ext_vector_type(4)));
    using Wide = std::uint16_t __attribute__((ext_vector_type(4)));
    Bytes bytes;
    std::memcpy(&bytes, &pixel, sizeof(bytes));
    const Wide wide = __builtin_convertvector(bytes, Wide);
    Wide scaled = wide * wide.wwww + 128;
    scaled = (scaled + (scaled >> 8)) >> 8;
    scaled.w = wide.w;
    return __builtin_convertvector(scaled, Sum);
}

void ShrinkingUpload::ListTerms()
{
    std::vector<std::vector<std::pair<int, float>>> ofTexel(static_cast<std::size_t>(to.x));
    for (int x = 0; x < from.x; ++x)
    {
        const Span column = Split(x, from.x, to.x);
        if (column.secondWeight > 0)
            ofTexel[column.first + 1].emplace_back(x, column.secondWeight);
        if (ofTexel[column.first].empty())
            ofTexel[column.first].emplace_back(x, 0.f);
        ofTexel[column.first].emplace_back(x, column.firstWeight);
    }
    for (const auto& texel : ofTexel)
        termsOfTexel = std::max(termsOfTexel, texel.size());
    for (auto& texel : ofTexel)
    {
        texel.resize(termsOfTexel, {texel.back().first, 0.f});
        for (const auto& [column, weight] : texel)
        {
            termColumns.push_back(column);
            termWeights.push_back(weight);
        }
    }
}

ShrinkingUpload::Span ShrinkingUpload::Split(int index, int count, int into)
{
    // In units of 1 / count of a smaller texel, the texel spans [index * into, (index + 1) * into).
    const long long start = static_cast<long long>(index) * into;
    const long long end = start + into;
    const int first = static_cast<int>(start / count);
    const long long boundary = static_cast<long long>(first + 1) * count;
    if (end <= boundary)
        return {first, static_cast<float>(into) / static_cast<float>(count), 0};
    return {first, static_cast<float>(boundary - start) / static_cast<float>(count),
            static_cast<float>(end - boundary) / static_cast<float>(count)};
}

void ShrinkingUpload::FinishRow()
{
    // Rounded half away from zero, as lround does, without calling it: a float plus one half is exact as a double,
    // and within the clamp truncating is rounding down.
    const auto channel = [](float value) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<double>(value) + 0.5, 0.0, 255.0));
    };
    for (const Sum& sum : current)
        band.push_back({channel(sum[0]), channel(sum[1]), channel(sum[2]), channel(sum[3])});
    std::swap(current, next);
    std::ranges::fill(next, Sum());
    ++finishedRows;
    const int bandCount = static_cast<int>(band.size()) / to.x;
    if (bandCount == bandRows || finishedRows == to.y)
    {
        int bottom = finishedRows - bandCount;
        if (isDownward)
        {
            bottom = to.y - finishedRows;
            for (int row = 0; row < bandCount / 2; ++row)
                std::swap_ranges(band.begin() + static_cast<std::ptrdiff_t>(row) * to.x,
                                 band.begin() + static_cast<std::ptrdiff_t>(row + 1) * to.x,
                                 band.begin() + static_cast<std::ptrdiff_t>(bandCount - 1 - row) * to.x);
        }
        sent.Send(bottom, bandCount, band.data());
        band.clear();
    }
}

} // namespace fizzmere::graphics_device

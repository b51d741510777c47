#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

/// Three-way comparisons: negative puts `a` first, positive `b`.
namespace fizzmere::runtime::SortUtils {

constexpr std::int32_t AscendingSort(std::int32_t a, std::int32_t b)
{
    using Limits = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{a} - b, Limits::min(), Limits::max()));
}

constexpr std::int32_t DescendingSort(std::int32_t a, std::int32_t b)
{
    return AscendingSort(b, a);
}

} // namespace fizzmere::runtime::SortUtils

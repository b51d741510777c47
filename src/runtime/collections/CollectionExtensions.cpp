/*
 * Holds the helpers that need no template: the error log for SwapElements and the number range.
 */
#include "runtime/collections/CollectionExtensions.h"

#include "engine/EngineLog.h"

#include <fmt/format.h>

#include <numeric>

namespace fizzmere::runtime::CollectionExtensions {

void detail::LogMissingSwapElements()
{
    EngineLog::Error("The provided elements does not exist in the this list!");
}

std::vector<int> Range(int start, int count)
{
    if (count < 0)
        throw Error(ErrorKind::ArgumentOutOfRange, fmt::format("A range cannot hold {} numbers.", count));
    std::vector<int> numbers(count);
    // iota increments once more after the last number, so counting in unsigned avoids a signed
    // overflow when the range ends at the largest int.
    std::iota(numbers.begin(), numbers.end(), static_cast<unsigned>(start));
    return numbers;
}

} // namespace fizzmere::runtime::CollectionExtensions

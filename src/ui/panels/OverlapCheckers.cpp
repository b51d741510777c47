/*
 * Sorts elements by one edge value and moves a cursor along them, one element per reported change.
 */
#include "ui/panels/OverlapCheckers.h"

#include <cmath>

namespace fizzmere::ui {

ThresholdChecker::ThresholdChecker(std::size_t count, bool reverse, std::function<float(std::size_t)> valueGetter)
    : reverse(reverse ? -1 : 1), valueGetter(std::move(valueGetter))
{
    // The member getter is used, as the parameter has been moved from.
    std::vector<std::pair<float, std::size_t>> values;
    for (std::size_t element = 0; element < count; ++element)
        if (const float value = this->valueGetter(element); !std::isnan(value))
            values.emplace_back(value * this->reverse, element);
    std::ranges::sort(values);
    for (const auto& [value, element] : values)
        sortedList.push_back(element);
}

// With values 1, 3, 5 and threshold 4, a fresh cursor reports 1, then 3, then nothing; threshold 2
// then reports 3 as outside.
std::optional<ThresholdChecker::Change> ThresholdChecker::Check(float threshold)
{
    threshold *= reverse;
    if (closestInsideIndex >= 0 && Value(closestInsideIndex) > threshold)
        return Change{sortedList[closestInsideIndex--], false};
    const std::ptrdiff_t next = closestInsideIndex + 1;
    if (next < std::ssize(sortedList) && Value(next) < threshold)
        return Change{sortedList[++closestInsideIndex], true};
    return std::nullopt;
}

} // namespace fizzmere::ui

#include "ui/panels/OverlapCheckers.h"

#include <cmath>

namespace fizzmere::ui {

ThresholdChecker::ThresholdChecker(const std::vector<float>& values, bool reverse) : direction(reverse ? -1 : 1)
{
    for (std::size_t element = 0; element < values.size(); ++element)
        if (!std::isnan(values[element]))
            sorted.emplace_back(values[element] * direction, element);
    std::ranges::sort(sorted);
}

std::optional<ThresholdChecker::Change> ThresholdChecker::Check(float threshold)
{
    threshold *= direction;
    if (insideCount > 0 && sorted[insideCount - 1].first > threshold)
        return Change{sorted[--insideCount].second, false};
    if (insideCount < sorted.size() && sorted[insideCount].first < threshold)
        return Change{sorted[insideCount++].second, true};
    return std::nullopt;
}

} // namespace fizzmere::ui

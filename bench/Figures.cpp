/*
 * Keeps the benchmarks' figures with their limits, and counts memory allocations by replacing the
 * program's global operator new and delete. Each figure is judged when it is stated; PrintFigures
 * later only prints the verdicts and combines them.
 */
#include "bench/Figures.h"

#include "core/OrderedMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

namespace fizzmere::bench {

namespace {

struct Figure
{
    double value = 0;
    std::string limit;
    bool isMet = false;
};

OrderedMap<std::string, Figure> figures;
// One count for each thread needs no lock, and leaves out what other threads allocate.
thread_local std::int64_t allocations = 0;

} // namespace

void ExpectAtLeast(const std::string& name, double value, double limit)
{
    figures[name] = {value, fmt::format(">= {}", limit), value >= limit};
}

void ExpectAtMost(const std::string& name, double value, double limit)
{
    figures[name] = {value, fmt::format("<= {}", limit), value <= limit};
}

bool PrintFigures()
{
    bool areAllMet = true;
    for (const auto& [name, figure] : figures)
    {
        fmt::print("{:<44} {:>12.6g} {:>10}  {}\n", name, figure.value, figure.limit, figure.isMet ? "ok" : "MISSED");
        areAllMet &= figure.isMet;
    }
    return areAllMet;
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    // The median of 3 values has rank ceil(1.5) - 1 = 1, the middle one; a share of 0 gives -1,
    // which the clamp raises to 0.
    const auto rank = static_cast<std::ptrdiff_t>(std::ceil(share * static_cast<double>(values.size()))) - 1;
    const auto nth = values.begin() + std::clamp<std::ptrdiff_t>(rank, 0, std::ssize(values) - 1);
    std::ranges::nth_element(values, nth);
    return *nth;
}

std::int64_t AllocationCount()
{
    return allocations;
}

} // namespace fizzmere::bench

void* operator new(std::size_t size)
{
    ++fizzmere::bench::allocations;
    // malloc may return null for a size of 0, which would look like exhausted memory.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

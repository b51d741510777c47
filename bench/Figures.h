#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A benchmark ends by stating what it measured against a limit. Stating a figure again replaces it.
namespace fizzmere::bench {

void ExpectAtLeast(const std::string& name, double value, double limit);
void ExpectAtMost(const std::string& name, double value, double limit);

/// Prints one line for each figure; false when one missed its limit.
bool PrintFigures();

/// The value below which that share of the values lie, such as 0.5 for the median.
double Percentile(std::vector<double> values, double share);

/// How often this thread has called operator new.
std::int64_t AllocationCount();

} // namespace fizzmere::bench

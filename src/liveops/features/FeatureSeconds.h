#pragma once

// The feature lists and the saved records hold their times as 32-bit seconds, while the manager computes in 64 bits.

#include <algorithm>
#include <climits>
#include <cstdint>

namespace fizzmere::liveops {

/// Time left in seconds, computed in 64 bits, as the nearest 32-bit value.
inline int Narrow(std::int64_t seconds)
{
    return static_cast<int>(std::clamp<std::int64_t>(seconds, INT_MIN, INT_MAX));
}

/// The 32-bit value with the same low bits, as a stored start or end is read.
inline int Truncate(std::int64_t value)
{
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

} // namespace fizzmere::liveops

#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Eight floats computed at once, for the loops over many particles and quads.

// The helpers below are always inlined, into callers built for AVX or not, so that no call passes their vectors and
// the warning about their passing does not apply: a call between code built for AVX and code built without it passes
// them differently. A file that works in lanes turns the warning off in the same way, inlines every function and
// lambda that takes or gives lanes, and casts lanes with __builtin_bit_cast, since std::bit_cast is a call unless
// the compiler optimises.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wpsabi"

namespace fizzmere {

/// Eight floats side by side, for the loops over many: particles, their curves' values and their quads. Each lane
/// takes the same steps as a float alone, so that the results agree to the bit.
using Lanes = float __attribute__((ext_vector_type(8)));
/// In each lane, the bits of a float, or a comparison's answer: all bits set where it holds.
using LaneWords = std::int32_t __attribute__((ext_vector_type(8)));
inline constexpr std::size_t LaneCount = 8;

[[gnu::always_inline]] inline Lanes LoadLanes(const float* from)
{
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

[[gnu::always_inline]] inline void StoreLanes(float* to, Lanes lanes)
{
    std::memcpy(to, &lanes, sizeof lanes);
}

/// In each lane, `isTrue ? ifTrue : otherwise`.
[[gnu::always_inline]] inline Lanes Select(LaneWords isTrue, Lanes ifTrue, Lanes otherwise)
{
    return __builtin_bit_cast(Lanes, (isTrue & __builtin_bit_cast(LaneWords, ifTrue)) |
                                         (~isTrue & __builtin_bit_cast(LaneWords, otherwise)));
}

/// Runs `work` built for AVX too: its eight lanes and three-operand forms take the same steps as two halves, to the
/// bit, in fewer instructions. For the copy to be built so, `work` must be inlined: a lambda marked always_inline.
template <class Work>
[[gnu::target("avx"), gnu::noinline]] void RunWithAvx(const Work& work)
{
    work();
}

/// The same with AVX2, whose integer lanes also take eight words at once.
template <class Work>
[[gnu::target("avx2"), gnu::noinline]] void RunWithAvx2(const Work& work)
{
    work();
}

/// Chosen once for each kind of work: AVX2, AVX or neither.
template <class Work>
[[gnu::always_inline]] inline void RunInLanes(const Work& work)
{
    static const int level = __builtin_cpu_supports("avx2") ? 2 : __builtin_cpu_supports("avx") ? 1 : 0;
    if (level == 2)
        RunWithAvx2(work);
    else if (level == 1)
        RunWithAvx(work);
    else
        work();
}

} // namespace fizzmere

#pragma clang diagnostic pop

#include "engine/time/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <vector>

namespace fizzmere {
namespace {

TEST(Random, AStreamsSeedIgnoresTheSharedDraws)
{
    Random::Seed(7);
    const std::uint64_t first = Random::SeedOf("board/Level13", 0);
    for (int i = 0; i < 500; ++i)
        Random::Bits();
    EXPECT_EQ(Random::SeedOf("board/Level13", 0), first);

    EXPECT_NE(Random::SeedOf("board/Level13", 1), first);
    EXPECT_NE(Random::SeedOf("board/Level14", 0), first);
    Random::Seed(8);
    EXPECT_NE(Random::SeedOf("board/Level13", 0), first);
    Random::Seed(7);
    EXPECT_EQ(Random::SeedOf("board/Level13", 0), first);
}

// Draws taken many at once are those that one at a time would have given, in the same order, and what follows
// them follows on: the generator's state moves on alike, across its refills too.
TEST(Random, DrawsManyAtOnceAsOneAtATime)
{
    Random::Seed(11);
    std::vector<std::uint64_t> alone(1000);
    for (std::uint64_t& draw : alone)
        draw = Random::Bits();
    const float afterAlone = Random::Range(-2.f, 3.f);

    Random::Seed(11);
    std::vector<std::uint64_t> together(1000);
    for (std::size_t at = 0; at < together.size(); at += 7)
        Random::Fill(std::span(together).subspan(at, std::min<std::size_t>(7, together.size() - at)));
    EXPECT_EQ(together, alone);
    EXPECT_EQ(Random::Range(-2.f, 3.f), afterAlone);
}

// Saved replays and seeded effects hold the draws of the 64-bit Mersenne twister, which the standard fixes: every seed
// gives its draws exactly, one at a time or many at once, across many refills of its state.
TEST(Random, DrawsWhatTheStandardTwisterDraws)
{
    for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{5489}, ~std::uint64_t{0} - 12})
    {
        std::mt19937_64 standard(seed);
        Random::Seed(seed);
        std::vector<std::uint64_t> expected(1500);
        for (std::uint64_t& draw : expected)
            draw = standard();
        std::vector<std::uint64_t> drawn(expected.size());
        // One alone, then runs longer than the state, shorter ones across its ends, and ones alone again.
        std::size_t at = 0;
        for (const std::size_t run : {1, 400, 9, 311, 2, 313, 1, 1, 312})
        {
            if (run == 1)
                drawn[at] = Random::Bits();
            else
                Random::Fill(std::span(drawn).subspan(at, run));
            at += run;
        }
        Random::Fill(std::span(drawn).subspan(at));
        EXPECT_EQ(drawn, expected) << "seed " << seed;
    }
}

} // namespace
} // namespace fizzmere

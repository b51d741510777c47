#include "engine/time/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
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

} // namespace
} // namespace fizzmere

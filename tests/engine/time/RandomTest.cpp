#include "engine/time/Random.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace fizzmere

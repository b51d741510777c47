#include "core/Error.h"
#include "core/text/Unicode.h"
#include "runtime/random/Lottery.h"
#include "runtime/random/NoiseRNG.h"
#include "runtime/random/RandomHelper.h"
#include "runtime/random/SubtractiveGenerator.h"

#include <gmock/gmock.h>

#include <limits>

namespace fizzmere::runtime {
namespace {

TEST(SubtractiveGenerator, KeepsTheSequenceThatReplaysDependOn)
{
    constexpr int Max = std::numeric_limits<int>::max();
    const std::array<int, 3> seedFirstAndHundredth[] = {
        {0, 1559595546, 147143111},          {42, 1434747710, 714756141},       {-42, 1434747710, 714756141},
        {2000000000, 224431583, 1309394790}, {-Max - 1, 1559595546, 147143111},
    };
    for (const auto& [seed, first, hundredth] : seedFirstAndHundredth)
    {
        SubtractiveGenerator generator(seed);
        EXPECT_EQ(generator.Range(0, Max), first) << seed;
        for (int i = 0; i < 98; ++i)
            EXPECT_EQ(generator.Range(5, 5), 5);
        EXPECT_EQ(generator.Range(0, Max), hundredth) << seed;
    }
    EXPECT_THROW(SubtractiveGenerator(0).Range(2, 1), Error);
}

TEST(NoiseRNG, StartsAtPositionOneAndStaysInRange)
{
    const auto noise = New<NoiseRNG>(1);
    EXPECT_EQ(noise->GetNextValue(), 1346373428u);
    EXPECT_EQ(noise->Range(5, 5), 5);
    EXPECT_EQ(noise->GetNextValue(), 82020111u);

    EXPECT_EQ(NoiseRNGMath::GetIntInRangeFromUint(0, 3, 7), 3);
    EXPECT_EQ(NoiseRNGMath::GetIntInRangeFromUint(0xFFFFFFFF, 3, 7), 6);
}

TEST(RandomHelper, EverySeedNamesOnePlayer)
{
    using namespace RandomHelper;
    EXPECT_EQ(RandomName(-3), RandomName(3));
    EXPECT_EQ(RandomName(199), RandomName(0));
    EXPECT_NE(RandomName(INT32_MIN), "");
    EXPECT_FALSE(RandomPortrait(1));
}

TEST(RandomHelper, AnIdKeepsItsMadeUpNameAndANegativeHashIndexesAsUnsigned)
{
    using namespace RandomHelper;
    EXPECT_EQ(MadeUpNameOf("device-1"), MadeUpNameOf("device-1"));
    // Find ids whose hash is negative: their index is the unsigned hash modulo the pool, not its absolute value.
    int checked = 0;
    for (int i = 0; i < 50 && checked < 5; ++i)
    {
        const std::string id = "rival-" + std::to_string(i);
        const std::int32_t hash = DeterministicStringHash(id);
        if (hash >= 0)
            continue;
        ++checked;
        EXPECT_EQ(MadeUpNameOf(id), RandomName(static_cast<int>(static_cast<std::uint32_t>(hash) % 199u))) << id;
    }
    EXPECT_GT(checked, 0);
}

struct FixedRandom : IRandom
{
    float GetNextFloat() override { return draw; }
    int Range(int min, int) override { return min; }
    float RangeFloat(float min, float) override { return min; }

    float draw = 0;
};

TEST(Lottery, PicksTheFirstTicketWhoseRunningWeightReachesTheDraw)
{
    const auto random = New<FixedRandom>();
    SeededLottery<char> lottery(random);
    EXPECT_EQ(lottery.PickRandomItem(), 0);
    lottery.Add(0, 'a');
    lottery.Add(1, 'b');
    lottery.Add(3, 'c');
    for (const auto& [draw, item] : {std::pair{0.0f, 'a'}, {0.25f, 'b'}, {0.26f, 'c'}, {1.0f, 'c'}})
    {
        random->draw = draw;
        EXPECT_EQ(lottery.PickRandomItem(), item);
    }

    lottery.chanceModifier = [](char item, float weight) { return item == 'c' ? 0 : weight; };
    const Lottery<char> copy = lottery;
    EXPECT_EQ(lottery.PickRandomItem(true), 'b');
    EXPECT_FALSE(lottery.Contains('b'));
    EXPECT_EQ(copy.GetFullWeight(), 4);
}

} // namespace
} // namespace fizzmere::runtime

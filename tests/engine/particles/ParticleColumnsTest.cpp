/*
 * Fills a column store with particles whose fields are all told apart by value, then grows, drops,
 * reserves and overwrites, reading particles back after each change. Numbered makes particle n and
 * ExpectNumbered compares a stored one with a fresh copy of it, so a field in the wrong column or
 * a particle at the wrong index shows up as a wrong number.
 */
#include "engine/particles/ParticleColumns.h"

#include <gmock/gmock.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace fizzmere {
namespace {

/// Every field different from the particle's of another number, and from every other field.
Particle Numbered(int number)
{
    // Particle 3 has age 307, from 100 * 3 + 7. The 22 fields stay below 100, so no two particles
    // share a value, and numbers this small are exact as floats.
    const auto value = [number](int field) { return static_cast<float>(100 * number + field); };
    Particle particle{.position = {value(0), value(1), value(2)},
                      .velocity = {value(3), value(4)},
                      .rotation = value(5),
                      .spin = value(6),
                      .age = value(7),
                      .scale = value(8),
                      .size = {value(9), value(10)},
                      .uvs = {value(11), value(12), value(13), value(14)},
                      .color = {value(15), value(16), value(17), value(18)},
                      .right = {value(19), value(20)}};
    particle.headingBits = std::bit_cast<std::uint32_t>(value(21));
    return particle;
}

// The number is printed with each failure, to show which particle went wrong.
void ExpectNumbered(const Particle& particle, int number)
{
    const Particle expected = Numbered(number);
    EXPECT_EQ(particle.position, expected.position) << number;
    EXPECT_EQ(particle.velocity, expected.velocity) << number;
    EXPECT_EQ(particle.rotation, expected.rotation) << number;
    EXPECT_EQ(particle.spin, expected.spin) << number;
    EXPECT_EQ(particle.age, expected.age) << number;
    EXPECT_EQ(particle.scale, expected.scale) << number;
    EXPECT_EQ(particle.size, expected.size) << number;
    EXPECT_EQ(particle.uvs, expected.uvs) << number;
    EXPECT_EQ(particle.color, expected.color) << number;
    EXPECT_EQ(particle.right, expected.right) << number;
    EXPECT_EQ(particle.headingBits, expected.headingBits) << number;
}

// Particles keep every field as they grow into more memory and as the first ones go; a heading's bits are kept as
// they are, even those of no number.
TEST(ParticleColumns, KeepEachParticleWholeAsTheyGrowAndDrop)
{
    ParticleColumns particles;
    for (int number = 0; number < 21; ++number)
        particles.Add(Numbered(number));
    ASSERT_EQ(particles.Size(), 21u);
    ASSERT_GE(particles.Capacity(), 21u);
    for (int number = 0; number < 21; ++number)
        ExpectNumbered(particles.Get(static_cast<std::size_t>(number)), number);

    // Particles move down by the count dropped: number 8 is now at index 0 and number 20 at index
    // 12.
    particles.DropFirst(8);
    ASSERT_EQ(particles.Size(), 13u);
    for (int number = 8; number < 21; ++number)
        ExpectNumbered(particles.Get(static_cast<std::size_t>(number - 8)), number);

    particles.Reserve(100);
    ASSERT_GE(particles.Capacity(), 100u);
    ExpectNumbered(particles.Get(12), 20);
    Particle odd = Numbered(3);
    // A signaling NaN with extra low bits set. Passing it through float arithmetic could change
    // its bits, and as floats two NaNs compare unequal, so the check is made on the integers.
    odd.headingBits = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::signaling_NaN()) | 5;
    particles.Set(12, odd);
    EXPECT_EQ(particles.Get(12).headingBits, odd.headingBits);
    // The column must show what Set wrote: 307, where particle 20 had 2007.
    EXPECT_EQ(particles.Column(ParticleColumns::Age)[12], Numbered(3).age);

    particles.Clear();
    EXPECT_EQ(particles.Size(), 0u);
}

} // namespace
} // namespace fizzmere

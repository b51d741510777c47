#include "engine/time/Random.h"

#include <random>

namespace fizzmere {

namespace {

// The standard fixes this generator's output but not that of its distributions, so ranges are derived here.
std::mt19937_64& Generator()
{
    static std::mt19937_64 generator(std::random_device{}());
    return generator;
}

} // namespace

void Random::Seed(std::uint64_t seed)
{
    Generator().seed(seed);
}

std::uint64_t Random::Bits()
{
    return Generator()();
}

float Random::Value()
{
    constexpr std::uint64_t largest = (1 << 24) - 1;
    return static_cast<float>(Bits() & largest) / static_cast<float>(largest);
}

int Random::Range(int min, int max)
{
    const std::int64_t span = std::int64_t{max} - min;
    const auto draw = static_cast<std::int64_t>(Bits() >> 1);
    if (span == 0)
        return min;
    return static_cast<int>(span > 0 ? min + draw % span : min - draw % -span);
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

Vector2 Random::InsideUnitCircle()
{
    const float angle = Range(0.0f, glm::two_pi<float>());
    return std::sqrt(Value()) * Vector2(std::cos(angle), std::sin(angle));
}

} // namespace fizzmere

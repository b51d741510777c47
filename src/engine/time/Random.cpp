#include "engine/time/Random.h"

#include <random>

namespace fizzmere {

namespace {

std::uint64_t& BaseSeed()
{
    static std::uint64_t seed = (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
    return seed;
}

// The standard fixes this generator's output but not that of its distributions, so ranges are derived here.
std::mt19937_64& Generator()
{
    static std::mt19937_64 generator(BaseSeed());
    return generator;
}

std::uint64_t Mix(std::uint64_t value)
{
    value += 0x9e3779b97f4a7c15;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9;
    value = (value ^ (value >> 27)) * 0x94d049bb133111eb;
    return value ^ (value >> 31);
}

} // namespace

void Random::Seed(std::uint64_t seed)
{
    BaseSeed() = seed;
    Generator().seed(seed);
}

std::uint64_t Random::Bits()
{
    return Generator()();
}

void Random::Fill(std::span<std::uint64_t> bits)
{
    // Inlined, since a particle effect's births draw many at a time.
    std::mt19937_64& generator = Generator();
    for (std::uint64_t& each : bits) [[clang::always_inline]]
        each = generator();
}

Vector2 Random::InsideUnitCircle()
{
    const float angle = Range(0.0f, glm::two_pi<float>());
    return std::sqrt(Value()) * Vector2(std::cos(angle), std::sin(angle));
}

std::uint64_t Random::SeedOf(std::string_view stream, std::uint64_t index)
{
    // FNV-1a over the stream's name, so that streams of different names never share their seeds.
    std::uint64_t name = 0xcbf29ce484222325;
    for (const char c : stream)
        name = (name ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    return Mix(Mix(Mix(BaseSeed()) ^ name) ^ index);
}

} // namespace fizzmere

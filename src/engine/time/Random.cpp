#include "engine/time/Random.h"

#include <algorithm>
#include <array>
#include <random>

namespace fizzmere {

namespace {

std::uint64_t& BaseSeed()
{
    static std::uint64_t seed = (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
    return seed;
}

/// The 64-bit Mersenne twister, whose output the standard fixes and whose draws every replay holds; ranges are derived
/// here, since the standard does not fix its distributions'. Each refill twists the whole state and tempers it into
/// the draws at once, in loops that the compiler runs several at a time, so that a draw only reads the next of them.
class Twister
{
public:
    static constexpr std::size_t StateSize = 312;

    explicit Twister(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed)
    {
        state[0] = seed;
        for (std::size_t at = 1; at < StateSize; ++at)
            state[at] = 6364136223846793005 * (state[at - 1] ^ (state[at - 1] >> 62)) + at;
        next = StateSize;
    }

    std::uint64_t operator()()
    {
        if (next == StateSize)
            Refill();
        return drawn[next++];
    }

    void Fill(std::span<std::uint64_t> bits)
    {
        std::uint64_t* to = bits.data();
        for (std::size_t left = bits.size(); left > 0;)
        {
            if (next == StateSize)
                Refill();
            const std::size_t taken = std::min(left, StateSize - next);
            std::copy_n(drawn.data() + next, taken, to);
            next += taken;
            to += taken;
            left -= taken;
        }
    }

private:
    static constexpr std::size_t Shift = 156;
    static constexpr std::uint64_t Upper = ~std::uint64_t{0} << 31;
    static constexpr std::uint64_t Lower = ~Upper;

    /// The state's next value at a place from its value there, the one after it and the one `Shift` on.
    [[gnu::always_inline]] static std::uint64_t Twisted(std::uint64_t value, std::uint64_t after, std::uint64_t shifted)
    {
        const std::uint64_t joined = (value & Upper) | (after & Lower);
        return shifted ^ (joined >> 1) ^ ((0 - (joined & 1)) & 0xb5026f5aa96619e9);
    }

    void Refill()
    {
        // Wider lanes where the processor has them: the steps are on whole numbers, so the draws are the same.
        static const bool hasAvx2 = __builtin_cpu_supports("avx2");
        if (hasAvx2)
            RefillWithAvx2();
        else
            TwistAndTemper();
        next = 0;
    }

    [[gnu::target("avx2"), gnu::noinline]] void RefillWithAvx2() { TwistAndTemper(); }

    [[gnu::always_inline]] void TwistAndTemper()
    {
        // Those `Shift` on lie ahead at first, and then among those already twisted.
        for (std::size_t at = 0; at < StateSize - Shift; ++at)
            state[at] = Twisted(state[at], state[at + 1], state[at + Shift]);
        for (std::size_t at = StateSize - Shift; at < StateSize - 1; ++at)
            state[at] = Twisted(state[at], state[at + 1], state[at + Shift - StateSize]);
        state[StateSize - 1] = Twisted(state[StateSize - 1], state[0], state[Shift - 1]);
        for (std::size_t at = 0; at < StateSize; ++at)
        {
            std::uint64_t value = state[at];
            value ^= (value >> 29) & 0x5555555555555555;
            value ^= (value << 17) & 0x71d67fffeda60000;
            value ^= (value << 37) & 0xfff7eee000000000;
            drawn[at] = value ^ (value >> 43);
        }
    }

    std::array<std::uint64_t, StateSize> state{};
    /// The state tempered, each value as a draw gives it; those from `next` on are still to come.
    std::array<std::uint64_t, StateSize> drawn{};
    std::size_t next = StateSize;
};

Twister& Generator()
{
    static Twister generator(BaseSeed());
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
    Generator().Seed(seed);
}

std::uint64_t Random::Bits()
{
    return Generator()();
}

void Random::Fill(std::span<std::uint64_t> bits)
{
    Generator().Fill(bits);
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

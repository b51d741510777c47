#pragma once

#include "board/ecs/System.h"
#include "runtime/random/SubtractiveGenerator.h"

namespace fizzmere::board {

/// The board's only source of chance. Every call takes exactly one sample, and replays depend on the order of calls:
/// never add, drop or move a draw.
class RandomSystem : public System
{
public:
    void SetComponentTypes(ComponentList&) override {}

    void Reset(int seed) { rnd = runtime::SubtractiveGenerator(seed); }

    /// In [0, 1].
    float Value() { return rnd.NextFloat(); }

    /// In [min, max), or min when they are equal.
    int Range(int min, int max) { return rnd.Range(min, max); }

    /// One item of a list that is not empty.
    template <class T>
    const T& Pick(const std::vector<T>& list)
    {
        return At(list, Range(0, static_cast<int>(list.size())));
    }

    template <class T>
    void ShuffleList(std::vector<T>& list)
    {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count - 1; ++i)
            std::swap(list[i], list[Range(i, count)]);
    }

private:
    runtime::SubtractiveGenerator rnd;
};

} // namespace fizzmere::board

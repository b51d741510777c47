#pragma once

#include "runtime/random/Lottery.h"

namespace fizzmere::board {

/// A lottery whose caller makes the draw, usually with RandomSystem::Value.
template <class T>
class SimpleLottery : public runtime::Lottery<T>
{
public:
    /// An empty T when there is nothing to pick.
    T PickRandomItem(float normalizedRandomValue)
    {
        draw = normalizedRandomValue;
        return runtime::Lottery<T>::PickRandomItem();
    }

private:
    float GetNextRandomFloat() override { return draw; }

    float draw = 0;
};

} // namespace fizzmere::board

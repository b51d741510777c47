#pragma once

#include "board/ecs/LogicComponent.h"
#include "core/object/Event.h"

namespace fizzmere::board {

/// Marks a power piece. Among touching ones, the highest priority decides the combination.
class Power : public LogicComponent<Power>
{
public:
    int priority = 0;

    void Clone(const Power& source) override { priority = source.priority; }
};

/// Turns the lines of a power piece's attack.
class Rotatable : public LogicComponent<Rotatable>
{
public:
    enum class DirectionType
    {
        Horizontal,
        Vertical,
    };

    Event<Rotatable&> DirectionChanged;

    DirectionType Direction() const { return direction; }
    void SetDirection(DirectionType value)
    {
        if (std::exchange(direction, value) != value)
            DirectionChanged.Raise(*this);
    }

    void Clone(const Rotatable& source) override { SetDirection(source.direction); }

private:
    DirectionType direction = DirectionType::Horizontal;
};

} // namespace fizzmere::board

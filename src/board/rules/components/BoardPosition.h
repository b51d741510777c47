#pragma once

#include "board/ecs/LogicComponent.h"
#include "board/rules/Point.h"

namespace fizzmere::board {

/// Where a cell, or something on one, stands. For a large element it is the lowest x and y that it covers.
class BoardPosition : public LogicComponent<BoardPosition>
{
public:
    Point position;

    void Clone(const BoardPosition& source) override { position = source.position; }

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override { position = {}; }
};

} // namespace fizzmere::board

#pragma once

#include "board/ecs/LogicComponent.h"
#include "board/rules/Point.h"
#include "core/object/Event.h"

namespace fizzmere::board {

/// Pieces that fall out of this element's cell arrive in the target cell.
class Teleport : public LogicComponent<Teleport>
{
public:
    Event<Teleport&> TargetChanged;

    Point Target() const { return target; }
    void SetTarget(Point value)
    {
        target = value;
        TargetChanged.Raise(*this);
    }

    void Clone(const Teleport& source) override { SetTarget(source.target); }

private:
    Point target;
};

} // namespace fizzmere::board

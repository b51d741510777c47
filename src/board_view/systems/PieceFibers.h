#pragma once

#include "core/object/Object.h"
#include "core/routine/Routine.h"

#include <utility>
#include <vector>

namespace fizzmere {
class Fiber;
}

namespace fizzmere::board {
class Entity;
}

namespace fizzmere::board_view {

/// At most one animation for each piece, stepped by the owner.
class PieceFibers
{
public:
    /// Does nothing while the piece's last animation is still running.
    void StartIfIdle(board::Entity& piece, Routine animation);

    void Step();
    void Terminate(const board::Entity& piece);
    void TerminateAll();

private:
    std::vector<std::pair<Ref<board::Entity>, Ref<Fiber>>> fibers;
};

} // namespace fizzmere::board_view

/*
 * Keeps pairs of piece and fiber that advance when the owner calls Step. An ended fiber stays
 * listed, and its piece held, until the next StartIfIdle or TerminateAll.
 */
#include "board_view/systems/PieceFibers.h"

#include "board/ecs/Entity.h"
#include "foundation/fibers/Fiber.h"

#include <algorithm>

namespace fizzmere::board_view {

void PieceFibers::StartIfIdle(board::Entity& piece, Routine animation)
{
    // Goes first, or a finished entry of this same piece would block its new animation.
    std::erase_if(fibers, [](const auto& entry) { return entry.second->IsTerminated(); });
    if (std::ranges::none_of(fibers, [&](const auto& entry) { return entry.first == &piece; }))
        fibers.emplace_back(&piece, New<Fiber>(std::move(animation), FiberBucket::Manual));
}

void PieceFibers::Step()
{
    for (const auto& [piece, fiber] : fibers)
        fiber->Step();
}

void PieceFibers::Terminate(const board::Entity& piece)
{
    for (const auto& [animated, fiber] : fibers)
    {
        if (animated == &piece)
            fiber->Terminate();
    }
}

void PieceFibers::TerminateAll()
{
    // The member list is already empty when the first fiber ends.
    for (const auto& [piece, fiber] : std::exchange(fibers, {}))
        fiber->Terminate();
}

} // namespace fizzmere::board_view

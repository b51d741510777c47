/*
 * Reports a changed turn index once, when the board has come to rest.
 */
#include "board/rules/TurnWatcher.h"

#include "board/rules/DelayedActionSystem.h"
#include "board/rules/GravitySystem.h"

namespace fizzmere::board {

bool TurnWatcher::DidTurnEnd(const World& world)
{
    const GravitySystem* gravity = gravitySystem.In(world);
    const DelayedActionSystem* delays = delayedActionSystem.In(world);
    // Returns before lastTurnIndex is touched, so a turn that changes from 4 to 5 during a fall is
    // still reported afterwards.
    if ((gravity && gravity->AnyFalling()) || (delays && delays->AnyPending()))
        return false;
    const int turn = turnIndex();
    return std::exchange(lastTurnIndex, turn) != turn;
}

} // namespace fizzmere::board

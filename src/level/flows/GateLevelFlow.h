#pragma once

#include "level/flows/Flow.h"

namespace fizzmere::level {

/// Plays the next level of the gate on which the player stands. A win gives a key, and the third key opens the gate.
class GateLevelFlow : public Flow
{
private:
    Routine Logic() override;
    Routine ShowUnlockViewAndMoveAvatar();
    void EarnKey();

    /// Saving moves the player past an open gate, so it waits until the gate has been seen to open.
    bool isSavePending = false;
};

} // namespace fizzmere::level

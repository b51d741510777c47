#pragma once

#include "board/boosters/BoosterLogic.h"
#include "foundation/fibers/Fiber.h"

#include <functional>

namespace fizzmere {
class ClipPlayer;
}

namespace fizzmere::board {

/// A booster that the player aims at a piece, and whose figure pops up before it sets to work.
class AnimatedBoosterLogic : public BoosterLogic
{
public:
    static void Describe(TypeBuilder<AnimatedBoosterLogic>& type);

    bool RequiresSelection() const override { return true; }
    bool SelectionPredicate(const Entity& entity) const override;

protected:
    /// False once a hit or its chain of attacks has removed the piece.
    static bool IsOnBoard(const Hittable& target);

    /// `started` runs as the figure begins to pop up.
    Routine PopUp(std::function<void()> started = {});

    /// Puts the figure under the board's root. Yield the result, which takes it back.
    [[nodiscard]] Fiber::OnExit LendToBoard(const Weak<SceneObject>& figure, const Context& context) const;

private:
    Weak<ClipPlayer> popupAnimation;
};

} // namespace fizzmere::board

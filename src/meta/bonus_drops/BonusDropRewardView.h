#pragma once

#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"

#include <functional>

namespace fizzmere::popups {
class RewardGrid;
}

namespace fizzmere::meta {

class BonusDropUI;

/// Trades the collected wafers for the prize, at the press of a button. Closes with 1 once claimed.
class BonusDropRewardView : public ui::UIView
{
public:
    struct Params
    {
        /// After the prize has flown to its display, or at once when there was none.
        std::function<void()> finished;
    };

    bool Claimed() const { return claimed; }

    /// Claims once, on a fiber of the pool.
    void ClaimClicked();

    /// Claims, closes the view and flies the prize to its display, with input blocked throughout.
    Routine Claim();

    static void Describe(TypeBuilder<BonusDropRewardView>& type);

private:
    void ViewLoad(const ui::ViewParameters& showParameters) override;

    Weak<SceneObject> claimButton;
    Weak<SceneObject> claimButtonDisabled;
    Weak<popups::RewardGrid> rewardGrid;
    Weak<SceneObject> ornament;
    Weak<BonusDropUI> bonusDropUI;
    bool claimed = false;
    Params parameters;
};

} // namespace fizzmere::meta

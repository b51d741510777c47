#pragma once

#include "foundation/fibers/Fiber.h"
#include "player_state/inventory/ItemAmount.h"
#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UIInstantiator;
struct UIEvent;
} // namespace fizzmere::ui

namespace fizzmere::popups {

/// The partner phone's gift, which its popup has paid before. Its parameter is the gift's list of ItemAmount; the
/// claim hides its button, flies the gift into its displays and closes with 1.
class XperiaGiftView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<XperiaGiftView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void OnDestroyed() override;
    void ClaimButton(const ui::UIEvent& event);
    Routine ClaimRewards();

    Weak<ui::UIInstantiator> rewardGrid;
    bool claimed = false;
    Ref<Fiber> claimFiber;
};

} // namespace fizzmere::popups

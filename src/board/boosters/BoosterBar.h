#pragma once

#include "core/object/Event.h"
#include "engine/scene/Component.h"
#include "player_state/inventory/InventoryItem.h"
#include "popups/rewards/IRewardTarget.h"

namespace fizzmere::board_view {
class BoosterButton;
}

namespace fizzmere::ui {
class UIElement;
class UIFlowLayout;
class UILabel;
struct UIEvent;
} // namespace fizzmere::ui

namespace fizzmere::board {

/// A row of booster buttons. It only reports taps; its owner starts the boosters.
class BoosterBar : public Component, public popups::IRewardTarget
{
public:
    using InventoryItem = player_state::InventoryItem;

    /// With whether the button was marked as free.
    Event<const InventoryItem&, bool> BoosterActivated;

    static void Describe(TypeBuilder<BoosterBar>& type);

    /// Replaces the buttons.
    void Initialize(const std::vector<InventoryItem>& boosters);

    /// Moves the buttons into the element, and lays them out for its size: from the left, or centred.
    void AlignButtonsToElement(const ui::UIElement& element, bool center);

    /// Empty when the booster has no button.
    Weak<board_view::BoosterButton> FindButton(const InventoryItem& booster) const;
    const std::vector<Weak<board_view::BoosterButton>>& GetBoosterButtons() const { return buttons; }

    void DisableAllButtons(const InventoryItem& spared = {});

    /// Also takes away the marks of free boosters.
    void EnableAllButtons();

    /// This one stays disabled through EnableAllButtons.
    void DisableButtonWithBoosterId(const InventoryItem& booster);

    /// With the boosters that the player has unlocked.
    void Initialize() override;
    Weak<SceneObject> TryGetTransformTarget(const InventoryItem& item) const override;
    Weak<ui::UILabel> TryGetAmountLabel(const InventoryItem& item) const override;
    void DisableInventoryListeners() override;
    void ReEnableInventoryListeners() override;

private:
    void BuildButtons(const std::vector<InventoryItem>& boosters);
    void AddButton(const InventoryItem& booster);
    void ButtonClicked(const ui::UIEvent& event);

    Weak<ui::UIFlowLayout> layoutArea;
    Ref<board_view::BoosterButton> buttonTemplate;
    std::vector<Weak<board_view::BoosterButton>> buttons;
    std::vector<Weak<board_view::BoosterButton>> disabledButtons;
};

} // namespace fizzmere::board

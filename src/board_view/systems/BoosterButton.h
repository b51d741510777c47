#pragma once

#include "engine/animation/AnimationCurve.h"
#include "popups/widgets/AnimatedButton.h"

#include <string>
#include <vector>

namespace fizzmere::player_state {
class IInventoryManager;
}

namespace fizzmere::ui {
class UILabel;
class UISprite;
class UIWidget;
} // namespace fizzmere::ui

namespace fizzmere::board_view {

/// The button of one booster, which keeps its amount up to date. Whoever owns it handles its clicks, and gives them
/// their feel: the button itself neither squeezes nor sounds.
class BoosterButton : public popups::AnimatedButton
{
public:
    const std::string& BoosterId() const { return boosterId; }
    void SetBoosterId(std::string value);

    /// Unlocked, but not to be used just now. A disabled button is one whose booster is still to be unlocked.
    bool Locked() const { return locked && !Disabled(); }
    void SetLocked(bool value);

    bool Selected() const { return selected; }
    void SetSelected(bool value);

    bool Free() const { return free; }
    void SetFree(bool value);

    void SetWantsAttention(bool value);

    /// Between these the inventory is ignored, so that a reward animation can count the label itself.
    void EnableForcedAmounts();
    void DisableForcedAmounts();

    void ReflectState() override;

    static void Describe(TypeBuilder<BoosterButton>& type);

    Weak<ui::UISprite> icon;
    Weak<ui::UILabel> amountLabel;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnUpdate() override;
    void ShowBooster(const player_state::IInventoryManager& inventory) const;
    void ShowAmount(int amount) const;
    void ListenToInventory(bool listen);
    Routine Bob();

    Weak<SceneObject> enabledPivot;
    Weak<SceneObject> disabledPivot;
    Weak<SceneObject> selectedPivot;
    Weak<SceneObject> freePivot;
    Weak<SceneObject> badgePivot;
    Weak<SceneObject> amountPivot;
    Weak<SceneObject> plusPivot;
    std::vector<Weak<ui::UIWidget>> dimmedWhenDisabled;

    // These may be left out.
    Weak<SceneObject> lockedPivot;
    Weak<ui::UISprite> lockedIcon;
    Weak<ui::UILabel> unlockLevel;
    Weak<SceneObject> attentionPivot;

    /// The marker's height over time. It rests at the value at 1.
    AnimationCurve attentionCurve;

    std::string boosterId;
    bool selected = false;
    bool locked = false;
    bool free = false;
    bool forcedAmounts = false;
    bool isListeningToInventory = false;
    Ref<Fiber> attentionFiber;
};

} // namespace fizzmere::board_view

#pragma once

#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::popups {

class ButtonWithTitle;

/// The keys of the gate on which the player stands, and the two ways past it: playing for a key, or paying.
class GateView : public ui::UIView
{
public:
    /// Its result once the last key has been seen to arrive; the caller then unlocks. Any other close gives 0.
    static constexpr int Progression = 2;

    /// Moves the progression past an open gate, congratulates, walks the avatar on and opens the next level.
    static Routine ShowUnlockViewAndMoveAvatar();

    static void Describe(TypeBuilder<GateView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewUnload() override;
    void Update() override;

    void StartLevel();
    void QuestCooldownButton();
    void BuyButton();
    void DismissButton();

    void UpdateUI(int keys);
    void ShowButtons(bool shown);
    Routine AnimateKey();
    Routine Buy();

    std::vector<Weak<SceneObject>> hideUntilAnimated;
    Weak<ui::UILabel> description;
    Weak<SceneObject> playButton;
    Weak<SceneObject> playCooldownButton;
    Weak<ui::UILabel> cooldownCounter;
    std::vector<Weak<SceneObject>> checkmarks;

    /// Starts the gate's level as soon as it has appeared.
    bool replay = false;

    /// Runs the key's animation or the purchase.
    Ref<Fiber> animFiber = New<Fiber>();
    Ref<Fiber> checkmarkFiber = New<Fiber>();
};

/// Congratulates on an open gate. Closes with 0 from its button and 1 from the frame's close button.
class GateUnlockedView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<GateUnlockedView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void OkClicked() { Close(0); }
    void CloseClicked() { Close(1); }

    Weak<ButtonWithTitle> okButton;
    Weak<ui::UILabel> description;
};

} // namespace fizzmere::popups

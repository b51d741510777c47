#pragma once

#include "core/routine/Routine.h"
#include "engine/scene/Component.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::ui {
class UIButton;
}

namespace fizzmere::popups {

/// Gives the UIButton of its object its feel: it breathes, sinks under the finger, squeezes when clicked, sounds by its
/// mood, and pops in. The mood is the UIButton's own.
class AnimatedButton : public Component
{
public:
    AnimatedButton();

    Weak<ui::UIButton> GetButton() const;

    bool Disabled() const;
    void SetDisabled(bool value);

    bool ConstantWobble() const { return constantWobble; }
    void SetConstantWobble(bool value);

    /// Hides the button until its appear animation runs.
    void PrepareAppearAnim();
    void PlayAppearAnim(float delay);
    /// From PlayAppearAnim until the button stands at its full size.
    bool IsAppearing() const { return isAppearing; }

    static void Describe(TypeBuilder<AnimatedButton>& type);

protected:
    virtual void HandleButtonClicked(ui::UIButton& button);

    /// Brings the look in line with the state. An override calls this first.
    virtual void ReflectState();
    virtual void OnUpdate() {}

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void HandlePressedDown(ui::UIButton& button);
    void HandleReleased(ui::UIButton& button);
    void Update() override;
    void ViewWillAppear();
    Routine Appear(float delay);

    bool constantWobble = true;
    bool isHeld = false;
    bool isAppearing = false;
    float animationOffset = 0;
    Ref<Fiber> animFiber;
};

/// The answer of an AnimatedButton to a click, for a button that is none: on the fiber it squeezes and springs back,
/// and it sounds by its mood.
void AnswerClick(Fiber& fiber, const ui::UIButton& button);

} // namespace fizzmere::popups

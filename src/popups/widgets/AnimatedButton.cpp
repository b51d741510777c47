/*
 * Writes the scale of a button's object from two sources that take turns: a fiber that plays the
 * click, release and appear tweens, and an idle wobble that Update adds only while that fiber is
 * terminated. OnEnabled subscribes to the button's events and OnDisabled drops them; the handlers
 * start or terminate the fiber. Changes of state pass through the virtual ReflectState, so that
 * subclasses can refresh their own parts.
 */
#include "popups/widgets/AnimatedButton.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "popups/widgets/UISetup.h"
#include "ui/input/UIButton.h"
#include "ui/widgets/UIWidget.h"

namespace fizzmere::popups {

using namespace ui;

namespace {

constexpr float WobbleAmount = 0.01f;
constexpr Vector3 PressedScale{0.7f};
constexpr Vector3 HeldScale{0.9f, 0.9f, UIWidget::DefaultScaleZ};
constexpr Vector3 StretchedScale{0.5f, 1.5f, UIWidget::DefaultScaleZ};

board_view::SoundDefinition& SoundOf(UIButton::ButtonMood mood)
{
    UISetup& setup = *UISetup::Instance();
    switch (mood)
    {
    case UIButton::ButtonMood::Confirm: return setup.soundButtonConfirm;
    case UIButton::ButtonMood::Dismiss: return setup.soundButtonDismiss;
    default: return setup.soundButtonNormal;
    }
}

} // namespace

AnimatedButton::AnimatedButton() : animFiber(New<Fiber>(FiberBucket::Manual)) {}

void AnimatedButton::Describe(TypeBuilder<AnimatedButton>& type)
{
    type.Name("AnimatedButton")
        .Base<Component>()
        .Field("constantWobble", &AnimatedButton::constantWobble)
        .Method("ViewWillAppear", &AnimatedButton::ViewWillAppear);
}

Weak<UIButton> AnimatedButton::GetButton() const
{
    return Owner()->GetComponent<UIButton>();
}

bool AnimatedButton::Disabled() const
{
    return !GetButton()->IsEnabled();
}

void AnimatedButton::SetDisabled(bool value)
{
    GetButton()->SetEnabled(!value);
    ReflectState();
}

void AnimatedButton::SetConstantWobble(bool value)
{
    constantWobble = value;
    ReflectState();
}

void AnimatedButton::PrepareAppearAnim()
{
    Owner()->SetLocalScale({});
}

void AnimatedButton::PlayAppearAnim(float delay)
{
    animFiber->Start(Appear(delay));
}

void AnswerClick(Fiber& fiber, const UIButton& button)
{
    // The squeeze starts at 0.7, below the 0.9 of a held button, so a click still shows as a
    // further dip after the press.
    fiber.Start(FiberAnimation::ScaleTransform(button.Owner(), PressedScale, Vector3(1),
                                               UISetup::Instance()->buttonWobblyPress, 0));
    SoundOf(button.mood).Play();
}

void AnimatedButton::HandleButtonClicked(UIButton& button)
{
    AnswerClick(*animFiber, button);
}

void AnimatedButton::HandlePressedDown(UIButton&)
{
    isHeld = true;
    // The fiber has to end first: a running tween would overwrite the held scale on its next step,
    // and the exit handler of Appear sets full size.
    animFiber->Terminate();
    Owner()->SetLocalScale(HeldScale);
}

/// A click has started its squeeze by then; a finger that slid off lets the button spring back.
void AnimatedButton::HandleReleased(UIButton&)
{
    isHeld = false;
    if (animFiber->IsTerminated())
        animFiber->Start(
            FiberAnimation::ScaleTransform(Owner(), HeldScale, Vector3(1), UISetup::Instance()->buttonWobblyPress, 0));
}

void AnimatedButton::ReflectState()
{
    // This also undoes the zero scale of PrepareAppearAnim, so a caller that must keep the button
    // hidden has to restore the scale afterwards.
    Owner()->SetLocalScale(UIWidget::DefaultVector3One);
}

void AnimatedButton::OnEnabled()
{
    const Weak<UIButton> button = GetButton();
    button->PressedDown.Subscribe(this, &AnimatedButton::HandlePressedDown);
    button->ButtonReleased.Subscribe(this, &AnimatedButton::HandleReleased);
    button->Clicked.Subscribe(this, &AnimatedButton::HandleButtonClicked);
}

void AnimatedButton::OnDisabled()
{
    if (const Weak<UIButton> button = GetButton())
    {
        button->PressedDown.Unsubscribe(this, &AnimatedButton::HandlePressedDown);
        button->ButtonReleased.Unsubscribe(this, &AnimatedButton::HandleReleased);
        button->Clicked.Unsubscribe(this, &AnimatedButton::HandleButtonClicked);
    }
    // After unsubscribing no release reaches this object, and a flag left true would keep the
    // wobble off once the button is enabled again.
    isHeld = false;
    animFiber->Terminate();
}

void AnimatedButton::Update()
{
    if (animFiber->IsTerminated() && constantWobble && !Disabled() && !isHeld)
    {
        // Its place and its offset put each button out of step with the others.
        const Vector3 position = Owner()->Position();
        // With an animationOffset of 0.5 the phase grows by 4.5 * 1.05 = 4.725 radians per unit of
        // scene time, and x and y swing between 0.99 and 1.01.
        const float phase = (animationOffset + 4) * (Time::TimeSinceSceneLoad() * (0.1f * animationOffset + 1)) +
                            0.1f * (position.x + position.y);
        Owner()->SetLocalScale(UIWidget::DefaultVector3One +
                               Vector3(std::sin(phase), std::cos(phase), 0) * WobbleAmount);
    }
    // The fiber sits in the manual bucket and advances here. The wobble test above saw its state
    // before this step, so wobbling resumes one Update after a tween ends.
    animFiber->Step();
    OnUpdate();
}

void AnimatedButton::ViewWillAppear()
{
    animationOffset = Random::Value();
}

Routine AnimatedButton::Appear(float delay)
{
    isAppearing = true;
    // Registered before the button is hidden, so that a press or a disable during the delay leaves
    // it at full size and not at zero.
    co_yield Fiber::OnExit{[this] {
        isAppearing = false;
        Owner()->SetLocalScale(UIWidget::DefaultVector3One);
        Owner()->SetLocalRotation({});
    }};
    PrepareAppearAnim();
    co_yield FiberHelper::Wait(delay);
    co_yield FiberAnimation::Animate(0, UISetup::Instance()->buttonWobblyScaleIn, [this](float value) {
        // At 0.25 the stretched scale is halved to (0.25, 0.75) and the blend gives about (0.44,
        // 0.81). A value of 1.1 overshoots to (1.05, 0.95), which a clamped blend would cut off.
        Owner()->SetLocalScale(LerpUnclamped(StretchedScale * Clamp01(2 * value), Vector3(1), value));
    });
}

} // namespace fizzmere::popups

/*
 * Slides a view between its resting place and a point beyond a screen edge, along curves looked up
 * by name. ViewWillAppear must run before AnimateIn, because it records the resting place and
 * fetches the curves that both animations use. ViewDidDisappear then restores that place, so the
 * next appearance does not record the outside position.
 */
#include "popups/widgets/ViewAnimatorSlideIn.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "popups/widgets/AnimatedButton.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::popups {

namespace {

constexpr float ScreenMargin = 100;
constexpr float FirstButtonDelay = 0.1f;
constexpr float ButtonInterval = 0.05f;
// The scale at a squash curve's value of 1; 0 is normal size, and 0.5 gives (1.1, 0.925, 1).
constexpr Vector3 SquashedScale{1.2f, 0.85f, 1};

// Lower values come first. Buttons at (0, 2), (1, 2) and (0, 0) give -2, -1 and 0: along the top
// row, then down.
float ReadingOrder(const Weak<AnimatedButton>& button)
{
    const Vector3 position = button->Owner()->Position();
    return position.x - position.y;
}

} // namespace

// Returns a copy, so the caller does not depend on the list afterwards. If a name occurs twice,
// the first entry wins.
std::optional<ViewAnimatorCurves::Curve> ViewAnimatorCurves::GetCurve(std::string_view name) const
{
    const auto found = std::ranges::find(curves, name, &Curve::name);
    return found == curves.end() ? std::nullopt : std::optional(*found);
}

void ViewAnimatorSlideIn::RegisterTypes(TypeModule& module)
{
    using Curve = ViewAnimatorCurves::Curve;
    module.Add<Curve>("ViewAnimatorCurves.Curve")
        .Field("name", &Curve::name)
        .Field("in", &Curve::in)
        .Field("out", &Curve::out)
        .Field("inScale", &Curve::inScale)
        .Field("outScale", &Curve::outScale);
    module.Add<ViewAnimatorCurves>("ViewAnimatorCurves")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Database]/Resources/ViewAnimatorCurves.asset"})
        .Field("curves", &ViewAnimatorCurves::curves);

    // The names follow the order of the enumerators, as do the directions in GetDestination.
    module.Add<Mode>("ViewAnimatorSlideIn.Mode").Names({"Up", "Down", "Left", "Right"});
    module.Add<ViewAnimatorSlideIn>("ViewAnimatorSlideIn")
        .Base<UIViewAnimator>()
        .Field("mode", &ViewAnimatorSlideIn::mode)
        .Field("delay", &ViewAnimatorSlideIn::delay)
        .Field("skipOnTap", &ViewAnimatorSlideIn::skipOnTap)
        .Field("curveId", &ViewAnimatorSlideIn::curveId)
        .Field("animateParent", &ViewAnimatorSlideIn::animateParent)
        .Method("ViewWillAppear", &ViewAnimatorSlideIn::ViewWillAppear)
        .Method("ViewDidDisappear", &ViewAnimatorSlideIn::ViewDidDisappear);
}

// An object without a parent moves itself even if animateParent is set.
Weak<SceneObject> ViewAnimatorSlideIn::AnimatingTransform() const
{
    return animateParent && Owner()->Parent() ? Owner()->Parent() : Owner();
}

Vector3 ViewAnimatorSlideIn::GetDestination(Mode edge) const
{
    const auto input = ui::UIViewManager::Instance()->FindCameraFromObjectLayer(Owner()->Layer());
    if (!input)
        return {};

    const Weak<Camera> camera = input->Owner()->GetComponent<Camera>();
    // For a view of 1920 by 1080 units the reach is 2020 by 1180. The direction then keeps one
    // axis of it, so Up adds 1180 to y and nothing to x.
    const Vector3 reach =
        camera->ViewportToWorldPoint({1, 1, 0}) - camera->ViewportToWorldPoint({0, 0, 0}) + ScreenMargin;
    constexpr std::array<Vector3, 4> directions{{{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}}};
    return AnimatingTransform()->LocalPosition() + reach * At(directions, static_cast<int>(edge));
}

Routine ViewAnimatorSlideIn::AnimateIn()
{
    // Must be computed before the move below, since GetDestination measures from the current
    // position.
    const Vector3 outside = GetDestination(mode);
    AnimatingTransform()->SetLocalPosition(outside);

    std::vector<Weak<AnimatedButton>> buttons = AnimatingTransform()->GetComponentsInChildren<AnimatedButton>();
    std::ranges::stable_sort(buttons, {}, ReadingOrder);
    for (const Weak<AnimatedButton>& button : buttons)
        button->PrepareAppearAnim();

    co_yield FiberHelper::Wait(delay, skipOnTap ? FiberHelper::WaitFlag::StopOnMouseDown : FiberHelper::WaitFlag::None);

    // A button may be destroyed during the wait, hence the check. The others keep their turn: the
    // third one starts after 0.1 + 2 * 0.05 = 0.2.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i])
            buttons[i]->PlayAppearAnim(FirstButtonDelay + ButtonInterval * static_cast<float>(i));

    // Without a curve the view jumps to its resting place once the delay is over.
    if (curve)
        co_yield Slide(outside, orgLocalPos, curve->in, curve->inScale);
    else
        AnimatingTransform()->SetLocalPosition(orgLocalPos);

    // The view is not in place until its last button is: one still scaling in has no size to be tapped on.
    const auto appearing = [&buttons] {
        return std::ranges::any_of(buttons, [](const Weak<AnimatedButton>& button) {
            return button && button->Owner()->IsActiveInHierarchy() && button->IsAppearing();
        });
    };
    while (appearing())
        co_yield nullptr;
}

Routine ViewAnimatorSlideIn::AnimateOut()
{
    if (curve)
        co_yield Slide(orgLocalPos, GetDestination(mode), curve->out, curve->outScale);
}

void ViewAnimatorSlideIn::ViewWillAppear()
{
    orgLocalPos = AnimatingTransform()->LocalPosition();
    curve = ViewAnimatorCurves::Instance()->GetCurve(curveId);
}

void ViewAnimatorSlideIn::ViewDidDisappear()
{
    AnimatingTransform()->SetLocalPosition(orgLocalPos);
}

// The curves are taken by value, so a running slide keeps its own even if `curve` is replaced.
Routine ViewAnimatorSlideIn::Slide(Vector3 from, Vector3 to, AnimationCurve motion, AnimationCurve squash)
{
    using namespace FiberAnimation;
    const Weak<SceneObject> object = AnimatingTransform();
    // The lerp is not clamped, so a curve can overshoot: a value of 1.1 carries the object a tenth
    // of the way past its target.
    const auto move = [=](float t) {
        if (object)
            object->SetLocalPosition(LerpNoClamp(from, to, t));
    };
    const auto scale = [=](float t) {
        if (object)
            object->SetLocalScale(LerpNoClamp(Vector3(1), SquashedScale, t));
    };
    co_yield FiberHelper::RunParallel(Animate(0, motion, move, true), Animate(0, squash, scale, true));
}

} // namespace fizzmere::popups

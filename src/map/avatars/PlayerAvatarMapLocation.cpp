#include "map/avatars/PlayerAvatarMapLocation.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "map/avatars/MapAvatarController.h"
#include "ui/input/UIButton.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIScrollablePanel.h"

namespace fizzmere::map {

void PlayerAvatarMapLocation::Describe(TypeBuilder<PlayerAvatarMapLocation>& type)
{
    using Self = PlayerAvatarMapLocation;
    type.Name("PlayerAvatarMapLocation")
        .Base<Component>()
        .Field("topMargin", &Self::topMargin)
        .Field("bottomMargin", &Self::bottomMargin)
        .Field("heightOfAvatar", &Self::heightOfAvatar)
        .Field("playerAvatarTemplate", &Self::playerAvatarTemplate)
        .Field("scrollPanel", &Self::scrollPanel)
        .Field("animateInTarget", &Self::animateInTarget)
        .Field("animateOutTarget", &Self::animateOutTarget)
        .Field("movementCurve", &Self::movementCurve)
        .Field("movementDuration", &Self::movementDuration)
        .Method("AvatarClicked", &Self::AvatarClicked);
}

void PlayerAvatarMapLocation::OnStarted()
{
    animationFiber = New<Fiber>(FiberBucket::Manual);
    focusFiber = New<Fiber>(FiberBucket::Manual);

    const Weak<MapAvatar> avatar = Instantiate(playerAvatarTemplate, Owner());
    avatar->SetSide(MapAvatar::BackgroundSide::None);
    marker = avatar->Owner();
    marker->SetLocalPosition({0, 0, -150});
    marker->SetLayerRecursively(Owner()->Layer());
    const auto button = marker->AddComponent<ui::UIButton>();
    button->receiver = Owner();
    button->methodName = "AvatarClicked";
    marker->SetActive(false);
}

void PlayerAvatarMapLocation::Update()
{
    if (!MapAvatarObject())
        return;
    if (const bool wanted = IsAvatarOffScreen();
        std::exchange(isVisible, wanted) != wanted && focusFiber->IsTerminated())
        animationFiber->Start(wanted ? SlideIn() : SlideAway(MapAvatarObject()));
    animationFiber->Step();
    focusFiber->Step();
}

void PlayerAvatarMapLocation::OnDisabled()
{
    Fiber::TerminateIfAble(animationFiber);
    Fiber::TerminateIfAble(focusFiber);
}

void PlayerAvatarMapLocation::AvatarClicked()
{
    if (!focusFiber->IsTerminated())
        return;
    animationFiber->Start(SlideAway(animateOutTarget));
    focusFiber->Start(ScrollToAvatar());
}

Weak<SceneObject> PlayerAvatarMapLocation::MapAvatarObject() const
{
    const Weak<MapAvatar> avatar = Owner()->GetComponent<MapAvatarController>()->PlayerAvatar();
    return avatar ? avatar->Owner() : nullptr;
}

bool PlayerAvatarMapLocation::IsAvatarOffScreen() const
{
    const auto heightInPanel = [&](float y) {
        return scrollPanel->Owner()->InverseTransformPoint(MapAvatarObject()->TransformPoint({0, y, 0})).y;
    };
    const float edge = ui::GetElementSize(*scrollPanel).y / 2;
    return heightInPanel(-heightOfAvatar) > edge - topMargin || heightInPanel(heightOfAvatar) < -edge + bottomMargin;
}

Routine PlayerAvatarMapLocation::Slide(Weak<SceneObject> from, Weak<SceneObject> to, float duration)
{
    co_yield FiberAnimation::Animate(duration, movementCurve, [=, this](float t) {
        marker->SetPosition({Vector2(Lerp(from->Position(), to->Position(), t)), marker->Position().z});
    });
}

Routine PlayerAvatarMapLocation::SlideIn()
{
    marker->SetActive(true);
    co_yield Slide(MapAvatarObject(), animateInTarget, movementDuration);

    // The spot moves with the edge of the screen.
    for (;;)
        co_yield Slide(animateInTarget, animateInTarget, movementDuration);
}

Routine PlayerAvatarMapLocation::SlideAway(Weak<SceneObject> target)
{
    co_yield Slide(animateInTarget, target, movementDuration);
    marker->SetActive(false);
}

Routine PlayerAvatarMapLocation::ScrollToAvatar()
{
    ui::UICamera::DisableInput();
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};
    const Vector2 from = scrollPanel->ActualScrollOffset();
    const Vector2 to(from.x, -MapAvatarObject()->LocalPosition().y);
    co_yield FiberAnimation::Animate(1, movementCurve,
                                     [=, this](float t) { scrollPanel->SetScroll(Lerp(from, to, t)); });
}

} // namespace fizzmere::map

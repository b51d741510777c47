/*
 * Watches each frame whether the controller's player avatar has left the scroll panel's view and
 * slides a marker, made from the avatar template, in or out to match. Update drives everything: it
 * compares the avatar with the panel's edges, starts slides on a change, pins a marker that has
 * arrived, then steps two hand-driven fibers. A tap starts both fibers at once, one moving the
 * marker away and one scrolling the panel to the avatar. MakeMarker has to run before the marker
 * or the fibers are used.
 */
#include "map/avatars/PlayerAvatarMapLocation.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "ui/input/UIButton.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIScrollablePanel.h"

namespace fizzmere::map {

namespace {

// Added once to the marker's z in MakeMarker; it lasts because later moves go through AtXY, which
// keeps z.
constexpr float MarkerDepthOffset = -150;
constexpr float FocusSeconds = 1;

/// An empty curve is linear.
float Eased(const AnimationCurve& curve, float elapsed, float duration)
{
    // The last step usually overshoots: 0.9 s of a 0.75 s slide gives 1.2, which is cut to 1 so
    // that the move ends exactly on its target.
    const float fraction = Clamp01(elapsed / duration);
    return Clamp01(curve.IsEmpty() ? fraction : curve.EvaluateNormalized(fraction));
}

Vector3 AtXY(Vector3 position, const SceneObject& target)
{
    return {target.Position().x, target.Position().y, position.z};
}

} // namespace

void PlayerAvatarMapLocation::Describe(TypeBuilder<PlayerAvatarMapLocation>& type)
{
    using Self = PlayerAvatarMapLocation;
    // MakeMarker hands the button the text "AvatarClicked", so the method name registered here and
    // that text have to change together.
    type.Name("PlayerAvatarMapLocation")
        .Base<Component>()
        .Field("topMargin", &Self::topMargin)
        .Field("bottomMargin", &Self::bottomMargin)
        .Field("heightOfAvatar", &Self::heightOfAvatar)
        .Field("playerAvatarTemplate", &Self::playerAvatarTemplate)
        .Field("animateInTarget", &Self::animateInTarget)
        .Field("animateOutTarget", &Self::animateOutTarget)
        .Field("movementCurve", &Self::movementCurve)
        .Field("movementDuration", &Self::movementDuration)
        .Method("AvatarClicked", &Self::AvatarClicked);
}

// Called by both Initialize and Update, since either may come first; the check on playerAvatar
// makes later calls do nothing.
void PlayerAvatarMapLocation::MakeMarker()
{
    if (playerAvatar)
        return;
    animationFiber = New<Fiber>(FiberBucket::Manual);
    focusFiber = New<Fiber>(FiberBucket::Manual);
    playerAvatar = Instantiate(playerAvatarTemplate, Owner());
    const Weak<SceneObject> marker = playerAvatar->Owner();
    marker->SetPosition(marker->Position() + Vector3(0, 0, MarkerDepthOffset));
    marker->SetLayerRecursively(Owner()->Layer());
    const auto button = marker->AddComponent<ui::UIButton>();
    // The button sits on the marker but the handler is on this component, so taps are sent to this
    // component's object.
    button->receiver = Owner();
    button->methodName = "AvatarClicked";
    marker->SetActive(false);
}

void PlayerAvatarMapLocation::Initialize(Ref<MapAvatarController::IDataRetriever> dataRetriever)
{
    MakeMarker();
    retriever = std::move(dataRetriever);
    playerAvatar->Initialize(retriever, retriever->GetCachedMe(), retriever->GetCloudDeviceId());
    playerAvatar->SetSide(MapAvatar::BackgroundSide::None);
}

void PlayerAvatarMapLocation::UpdatePlayerAvatar()
{
    if (!retriever)
        return;
    playerAvatar->UpdateUser(retriever->GetCachedMe());
    playerAvatar->UpdatePortrait();
    playerAvatar->SetVIP(retriever->IsPlayerVIP());
}

void PlayerAvatarMapLocation::Update()
{
    // The marker and fibers are needed below even if Initialize has not run yet.
    MakeMarker();
    // Nothing is followed until the controller has a player avatar. The flag then stays set, and
    // AvatarClicked ignores taps before that.
    if (!isInitialized && !MapAvatarObject())
        return;
    isInitialized = true;
    ApplyWanted(IsAvatarOffScreen());
    // isAnimatedIn stays true throughout a slide out, so the pin has to come before the fiber's
    // step, which then overwrites the position. In the other order the marker would stand still at
    // its spot.
    if (isAnimatedIn)
        playerAvatar->Owner()->SetPosition(AtXY(playerAvatar->Owner()->Position(), *animateInTarget));
    animationFiber->Step();
    focusFiber->Step();
}

void PlayerAvatarMapLocation::OnDisabled()
{
    // The fibers do not exist if the component is disabled before MakeMarker has run.
    if (animationFiber)
        animationFiber->Terminate();
    if (focusFiber)
        focusFiber->Terminate();
}

void PlayerAvatarMapLocation::AvatarClicked()
{
    // A tap during a running scroll is ignored, so the scroll does not start over from the middle.
    if (!isInitialized || !focusFiber->IsTerminated())
        return;
    animationFiber->Start(SlideAway());
    focusFiber->Start(ScrollToAvatar());
}

Weak<SceneObject> PlayerAvatarMapLocation::MapAvatarObject() const
{
    const Weak<MapAvatar> avatar = Owner()->GetComponent<MapAvatarController>()->PlayerAvatar();
    return avatar ? avatar->Owner() : nullptr;
}

// Heights are measured in the panel's space, from its middle. With a panel 800 high, equal scales
// and the default margins, the avatar counts as gone above 430 (its point 40 lower passes 400 -
// 10) or below -330 (its point 40 higher falls under -400 + 110).
bool PlayerAvatarMapLocation::IsAvatarOffScreen() const
{
    const Weak<ui::UIScrollablePanel> panel = Owner()->GetComponent<MapAvatarController>()->scrollPanel;
    const auto heightInPanel = [&](float y) {
        return panel->Owner()->InverseTransformPoint(MapAvatarObject()->TransformPoint({0, y, 0})).y;
    };
    const float edge = ui::GetElementSize(*panel).y / 2;
    if (heightInPanel(-heightOfAvatar) > edge - topMargin)
        return true;
    return heightInPanel(heightOfAvatar) < -edge + bottomMargin;
}

void PlayerAvatarMapLocation::ApplyWanted(bool wanted)
{
    if (wanted == isVisible)
        return;
    // The new state is recorded even while a tap's scroll runs, but no slide starts then, because
    // SlideAway is already taking the marker off.
    isVisible = wanted;
    if (focusFiber->IsTerminated())
        animationFiber->Start(Slide(wanted));
}

Routine PlayerAvatarMapLocation::Slide(bool in)
{
    // Sliding out, a marker that a tap has already sent away stays out of sight.
    const Weak<SceneObject> marker = playerAvatar->Owner();
    if (in)
        marker->SetActive(true);
    float elapsed = 0;
    for (bool first = true;; first = false)
    {
        if (!first)
        {
            if (elapsed > movementDuration)
                break;
            elapsed += Time::DeltaTime();
        }
        const float progress = Eased(movementCurve, elapsed, movementDuration);
        // Both ends are worked out anew each frame, as the avatar moves with the map while the
        // marker slides.
        const Vector3 avatarAt = AtXY(marker->Position(), *MapAvatarObject());
        const Vector3 spotAt = AtXY(marker->Position(), *animateInTarget);
        marker->SetPosition(in ? Lerp(avatarAt, spotAt, progress) : Lerp(spotAt, avatarAt, progress));
        co_yield NextFrame;
    }
    // Set only on arrival; set earlier, Update would pin the marker to its spot in mid-slide.
    isAnimatedIn = in;
    if (!in)
        marker->SetActive(false);
}

Routine PlayerAvatarMapLocation::SlideAway()
{
    const Weak<SceneObject> marker = playerAvatar->Owner();
    marker->SetActive(true);
    // Releases the pin in Update before the move to animateOutTarget begins.
    isAnimatedIn = false;
    co_yield FiberAnimation::MoveTransform(marker, marker->Position(), AtXY(marker->Position(), *animateOutTarget),
                                           movementCurve, movementDuration);
    marker->SetActive(false);
}

Routine PlayerAvatarMapLocation::ScrollToAvatar()
{
    ui::UICamera::DisableInput();
    // Registered before the scroll begins, so input also comes back when OnDisabled ends the fiber
    // early.
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};
    const Weak<ui::UIScrollablePanel> panel = Owner()->GetComponent<MapAvatarController>()->scrollPanel;
    const float from = panel->ActualScrollOffset().y;
    // The content moves against the avatar's own position: an avatar at y 1200 needs an offset of
    // -1200. Starting from -200, half the progress gives -700.
    const float to = -MapAvatarObject()->LocalPosition().y;
    float elapsed = 0;
    for (bool first = true;; first = false)
    {
        if (!first)
        {
            if (elapsed > FocusSeconds)
                break;
            elapsed += Time::DeltaTime();
        }
        const float progress = Eased(movementCurve, elapsed, FocusSeconds);
        panel->SetScroll({0, from + progress * (to - from)});
        co_yield NextFrame;
    }
}

} // namespace fizzmere::map

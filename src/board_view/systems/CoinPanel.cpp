/*
 * Flies a coin from one place to another and pulses the panel's number, both as timed fibers. A
 * coin hands its whole flight to one fiber, which destroys the coin at the end; the panel keeps a
 * manual fiber that its own Update steps.
 */
#include "board_view/systems/CoinPanel.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::board_view {

namespace {

constexpr float Seconds = 0.4f;
constexpr Vector3 PulseScale{1.4f, 1.4f, 1};

} // namespace

void CoinAnimation::Describe(TypeBuilder<CoinAnimation>& type)
{
    type.Name("BoardView.CoinAnimation")
        .Base<Component>()
        .Field("travelCurve", &CoinAnimation::travelCurve)
        .Field("scaleCurve", &CoinAnimation::scaleCurve);
}

void CoinAnimation::StartAnimation(Vector3 source, Vector3 destination, Vector3 sourceScale, Vector3 destinationScale)
{
    if (!animFiber)
        animFiber = New<Fiber>();
    // Moving and scaling share the same time, and the serial step after them destroys the coin
    // only when both are done.
    animFiber->Start(FiberHelper::RunSerial(
        FiberHelper::RunParallel(
            FiberAnimation::MoveTransform(Owner(), source, destination, travelCurve, Seconds),
            FiberAnimation::ScaleTransform(Owner(), sourceScale, destinationScale, scaleCurve, Seconds)),
        FiberHelper::RunDelayed(0, [coin = Owner()] { coin->Destroy(); })));
}

void CoinAnimation::OnDestroyed()
{
    // A coin destroyed in mid-flight must not leave a fiber behind that still moves it.
    Fiber::TerminateIfAble(animFiber);
}

void CoinPanel::Describe(TypeBuilder<CoinPanel>& type)
{
    type.Name("CoinPanel")
        .Base<Component>()
        .Field("icon", &CoinPanel::icon)
        .Field("coins", &CoinPanel::coins)
        .Field("scaleCurve", &CoinPanel::scaleCurve);
}

void CoinPanel::AnimateCoins(int totalCoins, bool updateText)
{
    if (updateText)
        coins->SetText(std::to_string(totalCoins));
    // A new call replaces a pulse that is still running and begins again from scale 1. Nothing
    // here sets the scale back afterwards, so the shape of scaleCurve decides how the pulse ends.
    animFiber = New<Fiber>(FiberAnimation::ScaleTransform(coins->Owner(), Vector3(1), PulseScale, scaleCurve, Seconds),
                           FiberBucket::Manual);
}

void CoinPanel::Update()
{
    // Null until the first AnimateCoins.
    if (animFiber)
        animFiber->Step();
}

} // namespace fizzmere::board_view

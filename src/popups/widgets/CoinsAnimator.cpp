/*
 * Flies copies of a template sprite between a point and the counter. GiveCoins and UseCoins pack
 * the route into a Flight and start Fly on the single fiber, which Update steps; Fly runs one
 * FlyPiece per coin in parallel and calls back after all have landed.
 */
#include "popups/widgets/CoinsAnimator.h"

#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

void CoinsAnimator::GiveCoins(Vector3 from, int visibleCoins, float duration, std::string customSpriteName,
                              std::function<void()> callback)
{
    if (!destination)
        return;
    // Only x and y come from the destination; the depth is this object's own.
    const Vector3 to(Vector2(destination->Position()), Owner()->Position().z);
    animationFiber->Start(
        Fly({from, to, giveCoinsCurve, duration, std::move(customSpriteName)}, visibleCoins, std::move(callback)));
}

void CoinsAnimator::UseCoins(Vector3 to, int visibleCoins, float duration)
{
    if (destination)
        animationFiber->Start(Fly({destination->Position(), to, useCoinsCurve, duration, ""}, visibleCoins, {}));
}

Routine CoinsAnimator::WaitForAnimationToComplete()
{
    while (IsAnimating())
        co_yield NextFrame;
}

Routine CoinsAnimator::Fly(Flight flight, int pieces, std::function<void()> callback)
{
    std::vector<Routine> flights;
    // With a duration of 1 and 4 pieces the delays are 0, 0.125, 0.25 and 0.375, so the last piece
    // lands at 1.375. With no pieces the loop, and its division, is skipped.
    for (int index = 0; index < pieces; ++index)
        flights.push_back(
            FlyPiece(flight, flight.duration * 0.5f * static_cast<float>(index) / static_cast<float>(pieces)));
    co_yield FiberHelper::RunParallel(std::move(flights));
    if (callback)
        callback();
}

Routine CoinsAnimator::FlyPiece(Flight flight, float delay)
{
    if (delay > 0)
        co_yield FiberHelper::Wait(delay);

    const Weak<ui::UISprite> copy = Instantiate(sprite, Owner());
    if (!flight.spriteName.empty())
        copy->SetSpriteName(flight.spriteName);
    const Weak<SceneObject> piece = copy->Owner();
    piece->SetActive(true);
    // The copy is destroyed both when it lands and when the fiber is terminated in mid-flight. The
    // weak pointer is tested because the piece may be gone already.
    co_yield Fiber::OnExit{[piece] {
        if (piece)
            piece->Destroy();
    }};
    co_yield FiberAnimation::MoveTransform(piece, flight.from, flight.to, flight.curve, flight.duration);
}

void CoinsAnimator::Describe(TypeBuilder<CoinsAnimator>& type)
{
    type.Name("CoinsAnimator")
        .Base<Component>()
        .Field("sprite", &CoinsAnimator::sprite)
        .Field("destination", &CoinsAnimator::destination)
        .Field("useCoinsCurve", &CoinsAnimator::useCoinsCurve)
        .Field("giveCoinsCurve", &CoinsAnimator::giveCoinsCurve);
}

} // namespace fizzmere::popups

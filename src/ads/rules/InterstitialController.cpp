/*
 * Runs one interstitial at a time on its own fiber, after skipping the first attempt.
 */
#include "ads/rules/InterstitialController.h"

#include "ads/rules/InterstitialContracts.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::ads {
namespace {

Routine ShowAndRequestNext(Ref<IInterstitialPresenter> presenter)
{
    co_yield presenter->ShowInterstitial();
    // Reached even when the presenter showed nothing, so a refused attempt still leads to a new
    // request.
    presenter->RequestInterstitial();
}

} // namespace

InterstitialController::InterstitialController(Ref<IInterstitialPresenter> presenter,
                                               Ref<IInterstitialAvailabilityProvider> availability)
    : presenter(std::move(presenter)), availability(std::move(availability)), fiber(New<Fiber>(FiberBucket::Update))
{}

bool InterstitialController::IsTerminated() const
{
    return fiber->IsTerminated();
}

void InterstitialController::TryShowInterstitial()
{
    if (CanShowInterstitial())
        ShowInterstitial();
}

bool InterstitialController::CanShowInterstitial()
{
    if (!hasAvoidedFirstTime)
    {
        // The boot's own arrival on the map.
        hasAvoidedFirstTime = true;
        // The check itself uses up the skip, so a direct call counts as the first try as much as
        // one through TryShowInterstitial.
        return false;
    }
    return IsTerminated() && availability->AreInterstitialsEnabled();
}

void InterstitialController::ShowInterstitial()
{
    // Checks nothing itself; TryShowInterstitial is the guarded way in.
    fiber->Start(ShowAndRequestNext(presenter));
}

} // namespace fizzmere::ads

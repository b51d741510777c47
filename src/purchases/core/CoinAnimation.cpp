/*
 * Plays the purchase sound, then blocks input while coins fly to the target.
 */
#include "purchases/core/CoinAnimation.h"

#include "foundation/fibers/FiberHelper.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/UISetup.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::purchases {

using namespace popups;

Routine CoinAnimation::Play(int amountOfCoins, Weak<SceneObject> target)
{
    UISetup::Instance()->purchaseSuccessful.Play();
    if (target)
        co_yield AnimateCoins(amountOfCoins, target->Position());
}

Routine CoinAnimation::AnimateCoins(int amount, Vector3 destination)
{
    // The sound from Play has already started by now; only the flight is skipped.
    if (amount <= 0)
        co_return;

    ui::UICamera::DisableInput();
    // Registered before the first wait, so that leaving early without an overlay also turns input
    // back on.
    co_yield Fiber::OnExit{[] {
        CoinsButton::PauseRefreshingCoins(false);
        ui::UICamera::EnableInput();
    }};

    const Weak<CurrencyOverlay> overlay = ui::UIViewManager::Instance()->FindOverlay<CurrencyOverlay>();
    co_yield FiberHelper::Wait(0.4f);
    if (!overlay)
        co_return;

    CoinsButton::PauseRefreshingCoins(true);
    // The number of coins is symbolic: 1 sends one, while 2 and 500 both send five.
    overlay->UseCoins(destination, amount < 2 ? 1 : 5, 0.5f);
    co_yield FiberHelper::Wait(0.6f);
}

} // namespace fizzmere::purchases

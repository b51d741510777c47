/*
 * Runs the one dialog that fits the account's state and lets the sign-in open the info view on a
 * separate fiber.
 */
#include "accounts/authentication_views/AuthenticationController.h"

#include "accounts/account/IAccount.h"

namespace fizzmere::accounts {

Routine AuthenticationController::AuthenticateBasedOnLoginState(AuthenticationResultHolder result)
{
    // Tested first, so a player who is both detached and signed in gets the switch, not the
    // sign-out.
    if (account->IsInDetachedMode())
        co_yield factory->CreateSwitchViewController()->ShowView(result);
    else if (account->IsUserLoggedIn())
        co_yield factory->CreateLogoutViewController()->Logout(result);
    else
    {
        const Ref<ILoginViewController> login = factory->CreateLoginViewController();
        login->InfoViewSelected.Subscribe(this, [this](const std::vector<std::string>& types) { ShowInfo(types); });
        co_yield login->Login(result);
    }
}

void AuthenticationController::ShowInfo(const std::vector<std::string>& accountTypes)
{
    // Ignores further presses while an info view is still running.
    if (!infoFiber->IsTerminated())
        return;
    infoFiber->Start(factory->CreateInfoViewController()->Show(accountTypes));
}

} // namespace fizzmere::accounts

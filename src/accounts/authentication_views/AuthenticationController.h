#pragma once

#include "accounts/authentication_views/AuthenticationControllers.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::accounts {

/// Picks the flow for the player's state: the switch in detached mode, the sign-out when signed in, else the sign-in,
/// beside which the info view may be opened.
class AuthenticationController : public IAuthenticationController
{
public:
    AuthenticationController(Ref<IAccount> account, Ref<IAuthenticationControllerFactory> factory)
        : account(std::move(account)), factory(std::move(factory))
    {}

    Routine AuthenticateBasedOnLoginState(AuthenticationResultHolder result) override;

private:
    /// Beside the sign-in, on a fiber of its own that outlives it.
    void ShowInfo(const std::vector<std::string>& accountTypes);

    Ref<IAccount> account;
    Ref<IAuthenticationControllerFactory> factory;
    Ref<Fiber> infoFiber = New<Fiber>();
};

} // namespace fizzmere::accounts

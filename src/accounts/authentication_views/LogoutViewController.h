#pragma once

#include "accounts/authentication_views/AuthenticationFlow.h"

#include <optional>

namespace fizzmere::accounts {

/// The sign-out of the account type that the player is signed in with, then its result; the profile is synchronized
/// after a sign-out that went through.
class LogoutViewController : public ILogoutViewController, FlowController
{
public:
    using FlowController::FlowController;

    Routine Logout(AuthenticationResultHolder result) override;

private:
    std::optional<std::string> SignedInType() const;
};

} // namespace fizzmere::accounts

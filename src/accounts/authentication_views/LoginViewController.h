#pragma once

#include "accounts/authentication_views/AuthenticationFlow.h"

namespace fizzmere::accounts {

class ILoginView;

/// The sign-in: the info view once ever, then the choice of account type, the sign-in itself and its result.
class LoginViewController : public ILoginViewController, FlowController
{
public:
    using FlowController::FlowController;

    Routine Login(AuthenticationResultHolder result) override;

private:
    void Unsubscribe(const Weak<ILoginView>& view);

    std::vector<std::string> accountTypes;
};

} // namespace fizzmere::accounts

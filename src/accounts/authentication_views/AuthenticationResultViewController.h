#pragma once

#include "accounts/authentication_views/AuthenticationControllers.h"

namespace fizzmere::accounts {

/// Tells the player how a sign-in, sign-out or switch went, until the player closes it.
class AuthenticationResultViewController : public IAuthenticationResultViewController
{
public:
    AuthenticationResultViewController(Ref<IAuthenticationViewFactory> views, Ref<ui::IViewPresentation> presentation)
        : views(std::move(views)), presentation(std::move(presentation))
    {}

    Routine Show(AuthenticationResult result) override;

private:
    Ref<IAuthenticationViewFactory> views;
    Ref<ui::IViewPresentation> presentation;
};

} // namespace fizzmere::accounts

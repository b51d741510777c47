/*
 * Makes a new controller on each call and gives it the shared services. Those are held by Ref, so
 * passing them on shares the same account, views and switch state between controllers. Controllers
 * that start further dialogs also get the factory itself.
 */
#include "accounts/authentication_views/AuthenticationControllerFactory.h"

#include "accounts/authentication_views/AuthenticationController.h"
#include "accounts/authentication_views/AuthenticationResultViewController.h"
#include "accounts/authentication_views/InfoViewController.h"
#include "accounts/authentication_views/LoginViewController.h"
#include "accounts/authentication_views/LogoutViewController.h"
#include "accounts/authentication_views/SwitchViewController.h"

namespace fizzmere::accounts {

Ref<IAuthenticationController> AuthenticationControllerFactory::CreateAuthenticationController()
{
    // A strong reference, unlike the Weak ones below: this controller keeps the factory alive for
    // as long as it lives.
    return New<AuthenticationController>(services.account, Ref<IAuthenticationControllerFactory>(this));
}

Ref<ILoginViewController> AuthenticationControllerFactory::CreateLoginViewController()
{
    return New<LoginViewController>(services, Weak<IAuthenticationControllerFactory>(this));
}

Ref<ILogoutViewController> AuthenticationControllerFactory::CreateLogoutViewController()
{
    return New<LogoutViewController>(services, Weak<IAuthenticationControllerFactory>(this));
}

Ref<IInfoViewController> AuthenticationControllerFactory::CreateInfoViewController()
{
    // This view and the result view start no other controllers, so they get only the services they
    // use and no factory.
    return New<InfoViewController>(services.views, services.assets, services.presentation);
}

Ref<IAuthenticationResultViewController> AuthenticationControllerFactory::CreateAuthenticationResultViewController()
{
    return New<AuthenticationResultViewController>(services.views, services.presentation);
}

Ref<ISwitchViewController> AuthenticationControllerFactory::CreateSwitchViewController()
{
    return New<SwitchViewController>(services, Weak<IAuthenticationControllerFactory>(this));
}

} // namespace fizzmere::accounts

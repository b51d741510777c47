/*
 * Bundles the objects that the dialogs work with and declares the factory that hands them to each
 * controller. A new service is added to the struct and filled in where the factory is built,
 * without changing the factory's constructor.
 */
#pragma once

#include "accounts/authentication_views/AuthenticationControllers.h"

namespace fizzmere::accounts {

/// What the flows are made of.
struct AuthenticationServices
{
    Ref<IAccount> account;
    Ref<IExternalAccountRepository> externalAccounts;
    Ref<IAuthenticationViewFactory> views;
    Ref<IAssetModel> assets;
    Ref<ui::IViewPresentation> presentation;
    Ref<IPersistedAuthenticationInfo> persistedInfo;
    Ref<IValidExternalAccountTypesGetter> validTypes;
    Ref<IAlreadyLoggedInToThisAccountTypeFlow> alreadyLoggedInFlow;
    // The same object that the system builder publishes, so a change made here is seen outside the
    // dialogs.
    Ref<IPlatformAuthenticationViewsSwitchFlowState> switchFlowState;
};

/// Makes each flow's controller from the services that the flows share.
class AuthenticationControllerFactory : public IAuthenticationControllerFactory
{
public:
    explicit AuthenticationControllerFactory(AuthenticationServices services) : services(std::move(services)) {}

    Ref<IAuthenticationController> CreateAuthenticationController() override;
    Ref<ILoginViewController> CreateLoginViewController() override;
    Ref<ILogoutViewController> CreateLogoutViewController() override;
    Ref<IInfoViewController> CreateInfoViewController() override;
    Ref<IAuthenticationResultViewController> CreateAuthenticationResultViewController() override;
    Ref<ISwitchViewController> CreateSwitchViewController() override;

private:
    // Lives as long as the factory, and its Refs keep every service alive with it.
    AuthenticationServices services;
};

} // namespace fizzmere::accounts

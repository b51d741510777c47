/*
 * Wires the account dialogs together. The builder takes the account, the external accounts and the
 * two view services from outside, makes the rest itself, and publishes only the controller factory
 * and the switch state.
 */
#include "accounts/authentication_views/AuthenticationControllers.h"

#include "accounts/account/IAccount.h"
#include "accounts/authentication_views/AlreadyLoggedInToThisAccountTypeFlow.h"
#include "accounts/authentication_views/AssetModel.h"
#include "accounts/authentication_views/AuthenticationControllerFactory.h"
#include "accounts/authentication_views/AuthenticationViews.h"
#include "accounts/authentication_views/PersistedAuthenticationInfo.h"
#include "accounts/authentication_views/ValidExternalAccountTypesGetter.h"
#include "accounts/external/ExternalAccountRepository.h"
#include "foundation/boot/SystemBuilder.h"
#include "ui/views/UIViewManager.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::accounts {

foundation::SystemBuilder PlatformAuthenticationSystemBuilder()
{
    // Nothing is made until this lambda is called with its four dependencies.
    return [](Ref<IAccount> account, Ref<IExternalAccountRepository> externalAccounts, Ref<ui::UIViewManager> views,
              Ref<ui::IViewPresentation> presentation) {
        // One asset model serves the view factory, the controllers and the already-logged-in flow.
        const Ref<IAssetModel> assets = New<AssetModel>();
        // Kept in a local because it goes to two places, into the services and out as a published
        // object. Both must be the same instance, or readers outside would miss the switch.
        const auto state = New<IPlatformAuthenticationViewsSwitchFlowState>();
        // The named fields must stay in the order that AuthenticationServices declares them, or
        // this does not compile.
        const auto factory = New<AuthenticationControllerFactory>(AuthenticationServices{
            .account = account,
            .externalAccounts = externalAccounts,
            .views = New<AuthenticationViewFactory>(assets, views),
            .assets = assets,
            .presentation = presentation,
            .persistedInfo = New<PersistedAuthenticationInfo>(),
            .validTypes = New<ValidExternalAccountTypesGetter>(account, externalAccounts),
            .alreadyLoggedInFlow = New<AlreadyLoggedInToThisAccountTypeFlow>(
                New<AlreadyLoggedInToThisAccountTypeViewControllerFactory>(presentation, assets)),
            .switchFlowState = state,
        });
        return foundation::Publish<IAuthenticationControllerFactory, IPlatformAuthenticationViewsSwitchFlowState>(
            factory, state);
    };
}

} // namespace fizzmere::accounts

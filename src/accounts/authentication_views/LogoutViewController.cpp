/*
 * Runs a sign-out as one routine: find the provider in use, wait for the player's click, sign out,
 * then show the result. Leaving early, or having no provider signed in, keeps the failed result
 * with an empty account type that is written first.
 */
#include "accounts/authentication_views/LogoutViewController.h"

#include "accounts/account/IAccount.h"
#include "accounts/authentication_views/AssetModel.h"
#include "accounts/authentication_views/AuthenticationViews.h"
#include "accounts/external/ExternalAccountRepository.h"

namespace fizzmere::accounts {

Routine LogoutViewController::Logout(AuthenticationResultHolder result)
{
    result->value = {AuthenticationType::Logout, false, ""};
    const std::optional<std::string> type = SignedInType();
    if (!type)
        co_return;

    const Weak<LogoutView> view = services.views->CreateLogoutView();
    co_yield CloseOnExit(services.presentation, view);
    co_yield view->Initialize(*type);

    const Flag closeClicked = NewFlag();
    const Flag logoutClicked = NewFlag();
    view->CloseViewClicked.Subscribe(this, [closeClicked] { closeClicked->value = true; });
    view->LogoutClicked.Subscribe(this, [logoutClicked] { logoutClicked->value = true; });
    view->ReadyForInput();
    // Checked once a frame; a view that disappears ends the wait just as a close does.
    while (!closeClicked->value && !logoutClicked->value && !IsGone(view))
        co_yield NextFrame;
    if (view)
    {
        view->CloseViewClicked.UnsubscribeAll(this);
        view->LogoutClicked.UnsubscribeAll(this);
    }
    // A logout click wins even if a close click arrived before the same check.
    if (!logoutClicked->value)
        co_return;

    const auto loggedOut = New<EnumeratorResult<bool>>();
    co_yield services.account->DoLogout(loggedOut);
    result->value = {AuthenticationType::Logout, loggedOut->value, *type};
    // Only a successful sign-out synchronizes the profile, and it does so before the result is
    // shown. The synchronized profile is dropped, so its outcome does not change the result.
    if (loggedOut->value)
        co_yield services.account->SynchronizeProfile(New<EnumeratorResult<Profile>>());
    co_yield factory->CreateAuthenticationResultViewController()->Show(result->value);
    if (view)
        co_yield view->AnimateResult(result->value);
}

// Returns the first match in the repository's order, so with two providers signed in only the
// earlier one is offered. Empty means that none is signed in, and Logout then creates no view.
std::optional<std::string> LogoutViewController::SignedInType() const
{
    for (const Ref<IExternalAccount>& external : services.externalAccounts->GetRegisteredAccountTypes())
        if (services.account->IsLoggedInToPlatform(external->AccountType()))
            return external->AccountType();
    return std::nullopt;
}

} // namespace fizzmere::accounts

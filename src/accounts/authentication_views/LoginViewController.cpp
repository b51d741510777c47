/*
 * Runs a sign-in as one routine that polls the view once a frame until the player chooses, closes
 * or the view is gone. The outcome goes into the caller's holder, which starts as a failure and is
 * overwritten only after a sign-in was tried.
 */
#include "accounts/authentication_views/LoginViewController.h"

#include "accounts/account/IAccount.h"
#include "accounts/authentication_views/AssetModel.h"
#include "accounts/authentication_views/AuthenticationViews.h"

namespace fizzmere::accounts {

Routine LoginViewController::Login(AuthenticationResultHolder result)
{
    // Leaving before a choice thus reports a failed sign-in with an empty account type.
    result->value = {AuthenticationType::Login, false, ""};
    accountTypes = services.validTypes->Get();
    if (!services.persistedInfo->InfoViewHasBeenShown())
    {
        co_yield factory->CreateInfoViewController()->Show(accountTypes);
        // Stored only after the view's routine has finished, so a flow stopped during it shows the
        // view again next time.
        services.persistedInfo->SetInfoViewAsShown();
    }

    const Weak<ILoginView> view = services.views->CreateLoginView();
    const Weak<ui::UIView> shown = view->View();
    services.presentation->ShowView(shown);
    co_yield CloseOnExit(services.presentation, shown);
    co_yield view->Initialize(accountTypes);

    // The handlers hold shared references to these results, not to locals of the routine.
    const auto chosen = New<EnumeratorResult<std::optional<std::string>>>();
    const Flag closeClicked = NewFlag();
    view->ExternalAccountTypeLoginClicked.Subscribe(this, [chosen](const std::string& type) { chosen->value = type; });
    view->CloseViewClicked.Subscribe(this, [closeClicked] { closeClicked->value = true; });
    view->InfoButtonClicked.Subscribe(this, [this] { InfoViewSelected.Raise(accountTypes); });
    // Input opens after the handlers are in place, so no click is missed.
    view->ReadyForInput();
    while (!chosen->value && !closeClicked->value && !IsGone(shown))
        co_yield NextFrame;
    Unsubscribe(view);
    // Only the choice counts here: if a choice and a close arrive before the same check, the
    // sign-in goes ahead.
    if (!chosen->value)
        co_return;

    const std::string type = *chosen->value;
    const auto loggedIn = New<EnumeratorResult<bool>>();
    co_yield services.account->DoLogin(type, loggedIn);
    result->value = {AuthenticationType::Login, loggedIn->value, type};
    co_yield factory->CreateAuthenticationResultViewController()->Show(result->value);
    // The view can disappear during the sign-in or the result screen.
    if (view)
        co_yield view->AnimateResult(result->value);
}

void LoginViewController::Unsubscribe(const Weak<ILoginView>& view)
{
    if (!view)
        return;
    view->ExternalAccountTypeLoginClicked.UnsubscribeAll(this);
    view->CloseViewClicked.UnsubscribeAll(this);
    view->InfoButtonClicked.UnsubscribeAll(this);
}

} // namespace fizzmere::accounts

/*
 * Runs the switch to another provider: choose an account type, migrate, then show the result. If
 * the chosen account is already in use, a separate flow asks the player, and accepting starts this
 * routine again with the same result holder. While it runs, the shared switch state is marked as
 * running, and an exit handler clears the mark however the routine ends.
 */
#include "accounts/authentication_views/SwitchViewController.h"

#include "accounts/account/IAccount.h"
#include "accounts/authentication_views/AssetModel.h"
#include "accounts/authentication_views/AuthenticationViews.h"

namespace fizzmere::accounts {

Routine SwitchViewController::ShowView(AuthenticationResultHolder result)
{
    const std::optional<ExternalUser> user = services.account->GetExternalUser();
    // Without an external user nothing is touched: the holder keeps the caller's value and the
    // state is not marked.
    if (!user)
        co_return;

    const Ref<IPlatformAuthenticationViewsSwitchFlowState> state = services.switchFlowState;
    state->IsRunning = true;
    result->value = {AuthenticationType::Switch, false, ""};
    const std::vector<std::string> accountTypes = services.validTypes->Get();

    const Weak<ISwitchView> view = services.views->CreateSwitchView();
    const Weak<ui::UIView> shown = view->View();
    services.presentation->ShowView(shown);
    const Ref<ui::IViewPresentation> presentation = services.presentation;
    // No wait lies between setting IsRunning and this registration, so the flag cannot be left set
    // by a stopped routine. The handler captures its own references instead of this.
    co_yield Fiber::OnExit{[presentation, shown, state] {
        presentation->CloseAndDestroyView(shown);
        state->IsRunning = false;
    }};
    co_yield view->Initialize({accountTypes, user->accountType});

    const auto chosen = New<EnumeratorResult<std::optional<std::string>>>();
    const Flag done = NewFlag();
    view->ExternalAccountTypeLoginClicked.Subscribe(this, [chosen, done](const std::string& type) {
        chosen->value = type;
        done->value = true;
    });
    view->CloseViewClicked.Subscribe(this, [done] { done->value = true; });
    while (!done->value && !IsGone(shown))
        co_yield NextFrame;
    if (view)
    {
        view->ExternalAccountTypeLoginClicked.UnsubscribeAll(this);
        view->CloseViewClicked.UnsubscribeAll(this);
    }
    // A close sets only done, so chosen stays empty and the failed result from the start stands.
    if (!chosen->value)
        co_return;

    const std::string type = *chosen->value;
    const auto migrated = New<EnumeratorResult<MigrateResult>>();
    co_yield services.account->DoMigrateAccount(type, migrated);
    result->value = {AuthenticationType::Switch, migrated->value == MigrateResult::Success, type};
    if (migrated->value == MigrateResult::AlreadyLoggedInToThisAccountType)
    {
        const auto answer = New<EnumeratorResult<IAlreadyLoggedInToThisAccountTypeFlow::Result>>();
        co_yield services.alreadyLoggedInFlow->Run(type, answer);
        // Closes this view before a new round opens its own; the exit handler would do it only
        // after the nested round had ended.
        presentation->CloseAndDestroyView(shown);
        if (answer->value.acceptClicked)
            co_yield ShowView(result);
        // A refusal leaves a failed switch with the chosen type in the holder, and no result
        // screen follows.
        co_return;
    }
    co_yield factory->CreateAuthenticationResultViewController()->Show(result->value);
}

} // namespace fizzmere::accounts

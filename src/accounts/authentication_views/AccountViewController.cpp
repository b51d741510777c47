#include "accounts/authentication_views/AccountViewController.h"

#include "accounts/account/IAccount.h"
#include "accounts/authentication_views/AuthenticationControllers.h"
#include "content/localization/L.h"
#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "foundation/fibers/Fiber.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::accounts {

namespace {

/// The popups belong to the game, above this folder, so they are found by their described names.
template <class T>
Weak<T> ShowByName(const Weak<ui::UIViewManager>& views, const std::string& name)
{
    const Type* type = TypeRegistry::Global().Find(name);
    if (!type)
        throw Error(ErrorKind::NullReference, "There is no view " + name);
    return Cast<T>(views->ShowView(*type)->View());
}

std::string DeleteResultText(bool deleteUserSucceeded, bool logoutSucceeded)
{
    if (deleteUserSucceeded)
        return L::Get("Account data has been deleted.");
    if (logoutSucceeded)
        return L::Get("Failed to delete account data. You had been logged out.");
    return L::Get("Failed to delete account data. Please try again later or contact user support.");
}

} // namespace

Weak<IAccountViewPopup> UIManagerAccountViewFactory::CreateMyAccountView()
{
    return ShowByName<IAccountViewPopup>(views, "MyAccountView");
}

Weak<IDeleteAccountConfirmationView> UIManagerAccountViewFactory::CreateDeleteAccountConfirmationView()
{
    return ShowByName<IDeleteAccountConfirmationView>(views, "DeleteAccountConfirmationView");
}

Weak<IDeleteAccountResultView> UIManagerAccountViewFactory::CreateDeleteAccountResultView()
{
    return ShowByName<IDeleteAccountResultView>(views, "DeleteAccountResultView");
}

AccountViewController::AccountViewController(Ref<IAccountViewFactory> views, Ref<IAccount> account,
                                             Ref<IAuthenticationControllerFactory> authentication)
    : views(std::move(views)),
      account(std::move(account)),
      authentication(std::move(authentication)),
      logoutFiber(New<Fiber>()),
      deleteUserFiber(New<Fiber>()),
      switchUserFiber(New<Fiber>())
{}

void AccountViewController::Initialize()
{
    popup = views->CreateMyAccountView();
    popup->controller = Ref<Object>(this);
    popup->OnSignOutClicked.Subscribe(this, &AccountViewController::SignOutClicked);
    popup->OnDeleteAccountClicked.Subscribe(this, &AccountViewController::DeleteAccountClicked);
    popup->OnSwitchAccountClicked.Subscribe(this, &AccountViewController::SwitchAccountClicked);
    popup->OnClosed.Subscribe(this, &AccountViewController::PopupClosed);

    popup->ShowDetachedAccountState(account->IsInDetachedMode());
    if (!account->IsUserLoggedIn())
        return;
    if (account->IsLoggedInToPlatform("google"))
        popup->ShowGoogleButton();
    else
        popup->ShowAppleButton();
}

void AccountViewController::SignOutClicked()
{
    if (logoutFiber->IsTerminated())
        logoutFiber->Start(SignOut());
}

void AccountViewController::DeleteAccountClicked()
{
    const Weak<IDeleteAccountConfirmationView> confirmation = views->CreateDeleteAccountConfirmationView();
    confirmation->OnConfirmDeleteClicked.Subscribe(this, [this, confirmation] {
        if (confirmation)
            confirmation->Close();
        if (deleteUserFiber->IsTerminated())
            deleteUserFiber->Start(DeleteUser());
    });
}

void AccountViewController::SwitchAccountClicked()
{
    switchUserFiber->Start(SwitchUser());
}

void AccountViewController::PopupClosed()
{
    Unsubscribe();
}

void AccountViewController::Unsubscribe()
{
    if (!popup)
        return;
    popup->OnSignOutClicked.UnsubscribeAll(this);
    popup->OnDeleteAccountClicked.UnsubscribeAll(this);
    popup->OnSwitchAccountClicked.UnsubscribeAll(this);
    popup->OnClosed.UnsubscribeAll(this);
}

Routine AccountViewController::SignOut()
{
    const auto result = New<EnumeratorResult<AuthenticationResult>>();
    co_yield authentication->CreateLogoutViewController()->Logout(result);
    if (result->value.succeeded && popup)
        popup->Close();
}

Routine AccountViewController::DeleteUser()
{
    const auto result = New<EnumeratorResult<DeleteUserResponse>>();
    co_yield account->DeleteUser(result);
    ShowDeleteResult(result->value.deleteUserSucceeded, result->value.logoutSucceeded);
}

void AccountViewController::ShowDeleteResult(bool deleteUserSucceeded, bool logoutSucceeded)
{
    const Weak<IDeleteAccountResultView> view = views->CreateDeleteAccountResultView();
    view->SetDescription(DeleteResultText(deleteUserSucceeded, logoutSucceeded));
    view->OnClosed.Subscribe(this, [this] {
        // Closing the popup lets go of this controller.
        const Ref<Object> keepAlive(this);
        if (popup)
            popup->Close();
    });
}

Routine AccountViewController::SwitchUser()
{
    if (popup)
        popup->Close();
    co_yield authentication->CreateSwitchViewController()->ShowView(New<EnumeratorResult<AuthenticationResult>>());
}

void AuthenticationProviderButtonToggler::ShowDetachedAccountState(bool show)
{
    signOutButtonPivot->SetActive(!show);
    deleteAccountPivot->SetActive(!show);
    switchAccountPivot->SetActive(show);
}

void AuthenticationProviderButtonToggler::ShowAppleButton()
{
    appleButton->SetActive(true);
    googleButton->SetActive(false);
}

void AuthenticationProviderButtonToggler::ShowGoogleButton()
{
    appleButton->SetActive(false);
    googleButton->SetActive(true);
}

void AuthenticationProviderButtonToggler::Describe(TypeBuilder<AuthenticationProviderButtonToggler>& type)
{
    type.Name("AuthenticationProviderButtonToggler")
        .Base<Component>()
        .Field("signOutButtonPivot", &AuthenticationProviderButtonToggler::signOutButtonPivot)
        .Field("deleteAccountPivot", &AuthenticationProviderButtonToggler::deleteAccountPivot)
        .Field("switchAccountPivot", &AuthenticationProviderButtonToggler::switchAccountPivot)
        .Field("appleButton", &AuthenticationProviderButtonToggler::appleButton)
        .Field("googleButton", &AuthenticationProviderButtonToggler::googleButton);
}

} // namespace fizzmere::accounts

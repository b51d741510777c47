#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::ui {
class UIViewManager;
}

namespace fizzmere::accounts {

class IAccount;
class IAuthenticationControllerFactory;

/// The account popup: sign out, delete the account's data, or, in detached mode, switch.
class IAccountViewPopup : public virtual Object
{
public:
    Event<> OnSignOutClicked;
    Event<> OnDeleteAccountClicked;
    Event<> OnSwitchAccountClicked;

    /// However the popup closes, as it starts to disappear.
    Event<> OnClosed;

    /// Whoever drives the popup, kept while it is open.
    Ref<Object> controller;

    virtual void ShowDetachedAccountState(bool show) = 0;
    virtual void ShowAppleButton() = 0;
    virtual void ShowGoogleButton() = 0;
    virtual void Close() = 0;
};

class IDeleteAccountConfirmationView : public virtual Object
{
public:
    Event<> OnConfirmDeleteClicked;

    virtual void Close() = 0;
};

class IDeleteAccountResultView : public virtual Object
{
public:
    Event<> OnClosed;

    virtual void SetDescription(const std::string& description) = 0;
};

/// Each shows its popup at once.
class IAccountViewFactory : public virtual Object
{
public:
    virtual Weak<IAccountViewPopup> CreateMyAccountView() = 0;
    virtual Weak<IDeleteAccountConfirmationView> CreateDeleteAccountConfirmationView() = 0;
    virtual Weak<IDeleteAccountResultView> CreateDeleteAccountResultView() = 0;
};

/// Shows "MyAccountView", "DeleteAccountConfirmationView" and "DeleteAccountResultView" by name.
class UIManagerAccountViewFactory : public IAccountViewFactory
{
public:
    explicit UIManagerAccountViewFactory(Weak<ui::UIViewManager> views) : views(std::move(views)) {}

    Weak<IAccountViewPopup> CreateMyAccountView() override;
    Weak<IDeleteAccountConfirmationView> CreateDeleteAccountConfirmationView() override;
    Weak<IDeleteAccountResultView> CreateDeleteAccountResultView() override;

private:
    Weak<ui::UIViewManager> views;
};

/// Drives one showing of the account popup. It only listens: the popup owns it while open, its routines after.
class AccountViewController : public Object
{
public:
    AccountViewController(Ref<IAccountViewFactory> views, Ref<IAccount> account,
                          Ref<IAuthenticationControllerFactory> authentication);

    /// Shows the popup.
    void Initialize();

private:
    void SignOutClicked();
    void DeleteAccountClicked();
    void SwitchAccountClicked();
    void PopupClosed();
    void Unsubscribe();

    Routine SignOut();
    Routine DeleteUser();
    Routine SwitchUser();
    void ShowDeleteResult(bool deleteUserSucceeded, bool logoutSucceeded);

    Ref<IAccountViewFactory> views;
    Ref<IAccount> account;
    Ref<IAuthenticationControllerFactory> authentication;
    Weak<IAccountViewPopup> popup;
    Ref<Fiber> logoutFiber;
    Ref<Fiber> deleteUserFiber;
    Ref<Fiber> switchUserFiber;
};

/// For the settings popup, through the manager repository.
class AccountViewControllerFactory : public Object
{
public:
    AccountViewControllerFactory(Ref<IAccountViewFactory> views, Ref<IAccount> account,
                                 Ref<IAuthenticationControllerFactory> authentication)
        : views(std::move(views)), account(std::move(account)), authentication(std::move(authentication))
    {}

    Ref<AccountViewController> CreateAccountViewController() const
    {
        return New<AccountViewController>(views, account, authentication);
    }

private:
    Ref<IAccountViewFactory> views;
    Ref<IAccount> account;
    Ref<IAuthenticationControllerFactory> authentication;
};

/// On the account popup: shows either sign-out and delete or the switch, and one provider's badge.
class AuthenticationProviderButtonToggler : public Component
{
public:
    void ShowDetachedAccountState(bool show);
    void ShowAppleButton();
    void ShowGoogleButton();

    Weak<SceneObject> signOutButtonPivot;
    Weak<SceneObject> deleteAccountPivot;
    Weak<SceneObject> switchAccountPivot;
    Weak<SceneObject> appleButton;
    Weak<SceneObject> googleButton;

    static void Describe(TypeBuilder<AuthenticationProviderButtonToggler>& type);
};

} // namespace fizzmere::accounts

#pragma once

#include "accounts/authentication_views/AccountViewController.h"
#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::popups {

/// The account popup of the settings; its controller decides what it shows. Closes with 0.
class MyAccountView : public ui::UIView, public accounts::IAccountViewPopup
{
public:
    void ShowDetachedAccountState(bool show) override;
    void ShowAppleButton() override;
    void ShowGoogleButton() override;
    void Close() override { UIView::Close(0); }

    Weak<accounts::AuthenticationProviderButtonToggler> authenticationProviderButtonToggler;

    static void Describe(TypeBuilder<MyAccountView>& type);

private:
    void ViewWillDisappear() override;
    void ViewUnload() override { controller = nullptr; }
    void LogoutButtonClicked() { OnSignOutClicked.Raise(); }
    void DeleteAccountButtonClicked() { OnDeleteAccountClicked.Raise(); }
    void SwitchAccountButtonClicked() { OnSwitchAccountClicked.Raise(); }
    void CloseButtonClicked() { Close(); }
};

/// Asks before the account's data is deleted; stays open after a confirmation until its controller closes it.
class DeleteAccountConfirmationView : public ui::UIView, public accounts::IDeleteAccountConfirmationView
{
public:
    void Close() override { UIView::Close(0); }

    static void Describe(TypeBuilder<DeleteAccountConfirmationView>& type);

private:
    void ConfirmButtonClicked() { OnConfirmDeleteClicked.Raise(); }
    void CloseButtonClicked() { Close(); }
};

/// How the deletion went.
class DeleteAccountResultView : public ui::UIView, public accounts::IDeleteAccountResultView
{
public:
    void SetDescription(const std::string& description) override;

    Weak<ui::UILabel> descriptionLabel;

    static void Describe(TypeBuilder<DeleteAccountResultView>& type);

private:
    void CloseButtonClicked();
};

} // namespace fizzmere::popups

/*
 * Connects the account popups to the code that drives them: calls made through their interfaces
 * are passed on to the button toggler or the label, and button presses are raised as events or
 * close the view. Each Describe lists the names under which templates find the fields and button
 * methods, so a name must change together with the templates that use it.
 */
#include "popups/account/AccountViews.h"

#include "core/types/TypeBuilder.h"
#include "ui/text/UILabel.h"

namespace fizzmere::popups {

void MyAccountView::ShowDetachedAccountState(bool show)
{
    authenticationProviderButtonToggler->ShowDetachedAccountState(show);
}

void MyAccountView::ShowAppleButton()
{
    authenticationProviderButtonToggler->ShowAppleButton();
}

void MyAccountView::ShowGoogleButton()
{
    authenticationProviderButtonToggler->ShowGoogleButton();
}

void MyAccountView::ViewWillDisappear()
{
    // Raised while the controller is still set, so that listeners run before the view lets go of
    // it. It belongs to the disappearing and not to the close button, whose method only calls
    // Close.
    IAccountViewPopup::OnClosed.Raise();
    controller = nullptr;
}

void MyAccountView::Describe(TypeBuilder<MyAccountView>& type)
{
    type.Name("MyAccountView")
        .Base<UIView>()
        .Field("authenticationProviderButtonToggler", &MyAccountView::authenticationProviderButtonToggler)
        .Method("LogoutButtonClicked", &MyAccountView::LogoutButtonClicked)
        .Method("DeleteAccountButtonClicked", &MyAccountView::DeleteAccountButtonClicked)
        .Method("SwitchAccountButtonClicked", &MyAccountView::SwitchAccountButtonClicked)
        .Method("CloseButtonClicked", &MyAccountView::CloseButtonClicked);
}

void DeleteAccountConfirmationView::Describe(TypeBuilder<DeleteAccountConfirmationView>& type)
{
    type.Name("DeleteAccountConfirmationView")
        .Base<UIView>()
        .Method("ConfirmButtonClicked", &DeleteAccountConfirmationView::ConfirmButtonClicked)
        .Method("CloseButtonClicked", &DeleteAccountConfirmationView::CloseButtonClicked);
}

void DeleteAccountResultView::SetDescription(const std::string& description)
{
    descriptionLabel->SetText(description);
}

void DeleteAccountResultView::CloseButtonClicked()
{
    // Listeners are told before the view starts to close.
    IDeleteAccountResultView::OnClosed.Raise();
    Close(0);
}

void DeleteAccountResultView::Describe(TypeBuilder<DeleteAccountResultView>& type)
{
    type.Name("DeleteAccountResultView")
        .Base<UIView>()
        .Field("descriptionLabel", &DeleteAccountResultView::descriptionLabel)
        .Method("CloseButtonClicked", &DeleteAccountResultView::CloseButtonClicked);
}

} // namespace fizzmere::popups

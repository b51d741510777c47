/*
 * Asks for the player's name and stores it with the user. The view checks the form and raises
 * Submit only for valid input, upon which the controller saves the name and closes. Dismissing
 * raises Closed instead, which leads to the same Close but leaves the name untouched.
 */
#include "user_support/ui/UserInformationInputView.h"

#include "core/types/TypeBuilder.h"
#include "ui/forms/InputFieldsForm.h"
#include "ui/text/UILabel.h"
#include "user_support/core/User.h"
#include "user_support/ui/ConversationsViewMediator.h"

namespace fizzmere::user_support {

void UserInformationInputView::ViewLoad(const ui::ViewParameters&)
{
    ClearError();
    // An error message stays until the form reports a selection, then disappears.
    form->Selected.Subscribe(this, &UserInformationInputView::ClearError);
    form->Submit.Subscribe(this, &UserInformationInputView::FormSubmitted);
}

void UserInformationInputView::ViewUnload()
{
    form->Selected.UnsubscribeAll(this);
    form->Submit.UnsubscribeAll(this);
}

void UserInformationInputView::ClearError()
{
    errorMessageLabel->SetText("");
}

// Ignores the text passed by the event and reads the values from the form, where the name is found
// by its field id.
void UserInformationInputView::FormSubmitted(const std::string&)
{
    if (!form->IsInputValid())
    {
        errorMessageLabel->SetText(form->GetErrorMessage());
        return;
    }
    const ui::InputFieldsForm::Values values = form->GetValues();
    const auto name = values.find(NameFieldId);
    // A form without the name field still submits, with an empty name.
    Submit.Raise(name == values.end() ? std::string() : name->second);
}

void UserInformationInputView::Describe(TypeBuilder<UserInformationInputView>& type)
{
    type.Name("UserSupport.UserInformationInputView")
        .Base<ui::UIView>()
        .Implements<IUserInformationInputView>()
        .Field("errorMessageLabel", &UserInformationInputView::errorMessageLabel)
        .Field("form", &UserInformationInputView::form)
        .Method("Dismiss", &UserInformationInputView::Dismiss);
}

// Without a label the title reads as empty and setting it does nothing.
std::string SubmitButton::Title() const
{
    return title ? title->Text() : std::string();
}

void SubmitButton::SetTitle(const std::string& value)
{
    if (title)
        title->SetText(value);
}

void SubmitButton::Describe(TypeBuilder<SubmitButton>& type)
{
    // The field "title" binds the label, while the property "Title" reads and writes its text; the
    // names differ only in case.
    type.Name("UserSupport.SubmitButton")
        .Base<Component>()
        .Field("title", &SubmitButton::title)
        .Property("Title", &SubmitButton::Title, &SubmitButton::SetTitle);
}

UserInformationInputViewController::UserInformationInputViewController(Ref<IUser> user,
                                                                       Ref<IConversationsViewMediator> viewMediator)
    : user(std::move(user)), viewMediator(std::move(viewMediator))
{}

void UserInformationInputViewController::ShowView()
{
    view = viewMediator->ShowUserInformationInputView();
    view->Closed.Subscribe(this, &UserInformationInputViewController::Close);
    view->Submit.Subscribe(this, &UserInformationInputViewController::Submitted);
}

void UserInformationInputViewController::Submitted(const std::string& name)
{
    // Stored before closing, because Close raises ViewClosed and a listener may then want the new
    // name.
    user->SetName(name);
    Close();
}

void UserInformationInputViewController::Close()
{
    // Unsubscribes first, so that closing the view cannot lead back into this method. If the view
    // is already gone, ViewClosed is still raised, and an opener waiting for it can go on.
    if (view)
    {
        view->Closed.UnsubscribeAll(this);
        view->Submit.UnsubscribeAll(this);
        view->Close(0);
    }
    ViewClosed.Raise();
}

} // namespace fizzmere::user_support

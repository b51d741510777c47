#pragma once

#include "ui/views/UIView.h"
#include "user_support/ui/UIViewController.h"

namespace fizzmere::ui {
class InputFieldsForm;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::user_support {

class IConversationsViewMediator;
class IUser;

/// The form that asks the player's name before the first message goes out.
class IUserInformationInputView : public virtual Object
{
public:
    Event<> Closed;
    /// With the name, once the form is valid.
    Event<const std::string&> Submit;

    virtual void Close(int result) = 0;
};

class UserInformationInputView : public ui::UIView, public IUserInformationInputView
{
public:
    /// The id of the name's field in the form.
    static constexpr const char* NameFieldId = "Name";

    void Close(int result) override { UIView::Close(result); }

    static void Describe(TypeBuilder<UserInformationInputView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewUnload() override;
    void ClearError();
    void FormSubmitted(const std::string& text);
    void Dismiss() { Closed.Raise(); }

    Weak<ui::UILabel> errorMessageLabel;
    Weak<ui::InputFieldsForm> form;
};

/// A button part for templates whose caption can be set by name.
class SubmitButton : public Component
{
public:
    std::string Title() const;
    void SetTitle(const std::string& value);

    static void Describe(TypeBuilder<SubmitButton>& type);

private:
    Weak<ui::UILabel> title;
};

/// Asks for the name, keeps it with the user and closes.
class UserInformationInputViewController : public IUIViewController
{
public:
    UserInformationInputViewController(Ref<IUser> user, Ref<IConversationsViewMediator> viewMediator);

    void ShowView() override;
    /// The form never counts as showing: its opener waits for ViewClosed instead.
    bool IsShowing() const override { return isShowing; }
    void Close() override;

private:
    void Submitted(const std::string& name);

    Ref<IUser> user;
    Ref<IConversationsViewMediator> viewMediator;
    Weak<IUserInformationInputView> view;
    bool isShowing = false;
};

} // namespace fizzmere::user_support

#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::popups {

class ButtonWithTitle;
class DialogFrame;

/// A dialog whose first parameters, all optional, are its title, its message and the title of its button.
class MessageViewBase : public ui::UIView
{
protected:
    void ViewLoad(const ui::ViewParameters& parameters) override;

    Weak<DialogFrame> dialog;
    Weak<ui::UILabel> message;
    Weak<ButtonWithTitle> button0;

    friend void RegisterMessageTypes(TypeModule& module);
};

/// Parameter 3 titles a second button, and parameter 4 names an icon. Closes with the number of the button.
class MessageBoxView : public MessageViewBase
{
public:
    static void Describe(TypeBuilder<MessageBoxView>& type);

protected:
    void ViewLoad(const ui::ViewParameters& parameters) override;

private:
    void Button0Clicked() { Close(0); }
    void Button1Clicked() { Close(1); }

    Weak<ui::UISprite> icon;
    Weak<ButtonWithTitle> button1;
};

class NoInternetErrorView : public MessageViewBase
{
public:
    void Dismiss() { Close(0); }

protected:
    void ViewLoad(const ui::ViewParameters& parameters) override;
};

class TutorialMessageView : public ui::UIView
{
public:
    void ButtonDimiss() { Close(0); }
};

/// Shows that the game is busy, under the title of its parameter, until whoever showed it closes it.
class ProgressView : public ui::UIView
{
public:
    Weak<ui::UILabel> title;

protected:
    void ViewLoad(const ui::ViewParameters& parameters) override;
};

void RegisterMessageTypes(TypeModule& module);

} // namespace fizzmere::popups

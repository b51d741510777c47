#pragma once

#include "accounts/authentication_views/AuthenticationViews.h"

// The sign-in view, with a button for each provider that the player can choose.

namespace fizzmere::ui {
class UIGridLayout;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::accounts {

/// One button a provider that the player can sign in with, a close and an info button.
class LoginView : public ui::UIView, public ILoginView
{
public:
    Weak<ui::UIView> View() override { return this; }
    Routine Initialize(std::vector<std::string> accountTypes) override;
    Routine AnimateResult(AuthenticationResult result) override;
    void ReadyForInput() override {}

    Weak<ui::UIGridLayout> grid;

    /// Only under two buttons or more.
    Weak<ui::UILabel> disclaimerInfo;

    static void Describe(TypeBuilder<LoginView>& type);

private:
    void OnCloseClicked() { CloseViewClicked.Raise(); }
    void OnInfoClicked() { InfoButtonClicked.Raise(); }
};

/// One button a provider other than the one that the player is signed in with.
class SwitchView : public ui::UIView, public ISwitchView
{
public:
    Weak<ui::UIView> View() override { return this; }
    Routine Initialize(ViewData data) override;

    Weak<ui::UIGridLayout> grid;

    static void Describe(TypeBuilder<SwitchView>& type);

private:
    void OnCloseClicked() { CloseViewClicked.Raise(); }
};

/// The account that the player chose belongs to another player of the game.
class AlreadyLoggedInToThisAccountTypeView : public ui::UIView, public IAlreadyLoggedInToThisAccountTypeView
{
public:
    Weak<ui::UIView> View() override { return this; }
    void Initialize(ViewData data) override;

    Weak<ui::UILabel> description;

    static void Describe(TypeBuilder<AlreadyLoggedInToThisAccountTypeView>& type);

private:
    void OnCloseClicked() { CloseClickedEvent.Raise(); }
    void OnAcceptClicked() { AcceptClickedEvent.Raise(); }
};

} // namespace fizzmere::accounts

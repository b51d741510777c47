#pragma once

#include "accounts/authentication_views/AuthenticationResult.h"
#include "ui/views/UIView.h"

#include <vector>

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::ui {
class UIGridLayout;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::accounts {

class IAssetModel;
class IPlatformBenefitsComponent;
class PlatformButton;

// The sign-in, switch and already-signed-in screens are the game's; the flows know them by these.

class ILoginView : public virtual Object
{
public:
    Event<const std::string&> ExternalAccountTypeLoginClicked;
    Event<> CloseViewClicked;
    Event<> InfoButtonClicked;

    virtual Weak<ui::UIView> View() = 0;
    virtual Routine Initialize(std::vector<std::string> accountTypes) = 0;
    virtual Routine AnimateResult(AuthenticationResult result) = 0;
    virtual void ReadyForInput() = 0;
};

class ISwitchView : public virtual Object
{
public:
    struct ViewData
    {
        std::vector<std::string> validExternalAccounts;
        std::string currentlyLoggedAccount;
    };

    Event<const std::string&> ExternalAccountTypeLoginClicked;
    Event<> CloseViewClicked;

    virtual Weak<ui::UIView> View() = 0;
    virtual Routine Initialize(ViewData data) = 0;
};

class IAlreadyLoggedInToThisAccountTypeView : public virtual Object
{
public:
    struct ViewData
    {
        std::string accountType;
    };

    Event<> CloseClickedEvent;
    Event<> AcceptClickedEvent;

    virtual Weak<ui::UIView> View() = 0;
    virtual void Initialize(ViewData data) = 0;
};

class IInfoViewExtension : public virtual Object
{
public:
    virtual Routine Initialize(std::vector<Ref<IPlatformBenefitsComponent>> panels) = 0;
};

/// What signing in brings, one panel a provider. Its close button waits for the panels to animate in.
class InfoView : public ui::ExtensibleView<IInfoViewExtension>
{
public:
    Event<> CloseViewClicked;

    Routine Initialize(std::vector<std::string> accountTypes, Ref<IAssetModel> assets);

    /// Optional: a click first plays its tracks to their end.
    Weak<SkeletonPlayer> skeletonAnimation;

    static void Describe(TypeBuilder<InfoView>& type);

private:
    void OnCloseClicked();

    bool canCloseView = false;
};

/// Lays the panels out in its grid.
class InfoViewExtension : public Component, public IInfoViewExtension
{
public:
    Routine Initialize(std::vector<Ref<IPlatformBenefitsComponent>> panels) override;

    Weak<ui::UIGridLayout> grid;

    static void Describe(TypeBuilder<InfoViewExtension>& type);
};

class ILogoutViewExtension : public virtual Object
{
public:
    virtual Routine Initialize(std::string accountType, Ref<PlatformButton> button) = 0;
    virtual Routine AnimateResult(AuthenticationResult result) = 0;
    virtual void ReadyForInput() = 0;
};

/// Offers to sign out of the provider that the player is signed in with.
class LogoutView : public ui::ExtensibleView<ILogoutViewExtension>
{
public:
    Event<> LogoutClicked;
    Event<> CloseViewClicked;

    Routine Initialize(std::string accountType);
    Routine AnimateResult(AuthenticationResult result);
    void ReadyForInput();

    static void Describe(TypeBuilder<LogoutView>& type);

private:
    void OnCloseClicked() { CloseViewClicked.Raise(); }
};

/// Places the button.
class LogoutViewExtension : public Component, public ILogoutViewExtension
{
public:
    Routine Initialize(std::string accountType, Ref<PlatformButton> button) override;
    Routine AnimateResult(AuthenticationResult) override { co_return; }
    void ReadyForInput() override {}

    static void Describe(TypeBuilder<LogoutViewExtension>& type);
};

class IAuthenticationResultViewExtension : public virtual Object
{
public:
    virtual Routine Show(AuthenticationResult result) = 0;
};

/// Tells the player how the attempt went.
class AuthenticationResultView : public ui::ExtensibleView<IAuthenticationResultViewExtension>
{
public:
    Event<> CloseViewClicked;

    Routine Show(AuthenticationResult result);

    /// The text for a result, translated.
    static std::string TextOf(const AuthenticationResult& result);

    Weak<ui::UILabel> info;

    static void Describe(TypeBuilder<AuthenticationResultView>& type);

private:
    void OnCloseClicked();

    bool canClose = false;
};

} // namespace fizzmere::accounts

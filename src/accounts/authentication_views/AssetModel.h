/*
 * Declares two layers for making views. The asset model makes every view and part and shows none
 * of them. The view factory wraps it for the five main views and adds the showing where a view
 * needs no preparation by its flow. Both return Weak references, so a caller must expect a view to
 * go while it is in use.
 */
#pragma once

#include "core/object/Ref.h"

namespace fizzmere::ui {
class UIViewManager;
}

namespace fizzmere::accounts {

// Declarations are enough here, as the header only names these types inside Weak. Code that calls
// into a view includes AuthenticationViews.h.
class AuthenticationResultView;
class IAlreadyLoggedInToThisAccountTypeView;
class ILoginView;
class IPlatformBenefitsComponent;
class ISwitchView;
class InfoView;
class LogoutView;
class PlatformButton;

/// Makes each screen and part of the sign-in dialogs from its template under "PlatformAuthentication/". The scene
/// owns what it makes; a template without the component throws.
class IAssetModel : public virtual Object
{
public:
    virtual Weak<AuthenticationResultView> CreateAuthenticationResultView() = 0;
    virtual Weak<InfoView> CreateInfoView() = 0;
    virtual Weak<ILoginView> CreateLoginView() = 0;
    virtual Weak<LogoutView> CreateLogoutView() = 0;
    // This part, the platform button and the already-logged-in view are missing from
    // IAuthenticationViewFactory, so whoever needs them asks the asset model itself.
    virtual Weak<IPlatformBenefitsComponent> CreatePlatformBenefitsComponent() = 0;
    virtual Weak<PlatformButton> CreatePlatformButton() = 0;
    virtual Weak<ISwitchView> CreateSwitchView() = 0;
    virtual Weak<IAlreadyLoggedInToThisAccountTypeView> CreateAlreadyLoggedInToThisAccountTypeView() = 0;
};

// Holds no state, so one instance can serve all the flows.
class AssetModel : public IAssetModel
{
public:
    Weak<AuthenticationResultView> CreateAuthenticationResultView() override;
    Weak<InfoView> CreateInfoView() override;
    Weak<ILoginView> CreateLoginView() override;
    Weak<LogoutView> CreateLogoutView() override;
    Weak<IPlatformBenefitsComponent> CreatePlatformBenefitsComponent() override;
    Weak<PlatformButton> CreatePlatformButton() override;
    Weak<ISwitchView> CreateSwitchView() override;
    Weak<IAlreadyLoggedInToThisAccountTypeView> CreateAlreadyLoggedInToThisAccountTypeView() override;
};

/// The sign-out, information and result views are shown as they are made; the flows show the others.
class IAuthenticationViewFactory : public virtual Object
{
public:
    virtual Weak<ILoginView> CreateLoginView() = 0;
    virtual Weak<LogoutView> CreateLogoutView() = 0;
    virtual Weak<InfoView> CreateInfoView() = 0;
    virtual Weak<AuthenticationResultView> CreateAuthenticationResultView() = 0;
    virtual Weak<ISwitchView> CreateSwitchView() = 0;
};

class AuthenticationViewFactory : public IAuthenticationViewFactory
{
public:
    AuthenticationViewFactory(Ref<IAssetModel> assets, Weak<ui::UIViewManager> views);

    Weak<ILoginView> CreateLoginView() override;
    Weak<LogoutView> CreateLogoutView() override;
    Weak<InfoView> CreateInfoView() override;
    Weak<AuthenticationResultView> CreateAuthenticationResultView() override;
    Weak<ISwitchView> CreateSwitchView() override;

private:
    Ref<IAssetModel> assets;
    // Weak, so the factory does not keep the view manager alive.
    Weak<ui::UIViewManager> views;
};

} // namespace fizzmere::accounts

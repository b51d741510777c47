/*
 * Makes the dialogs' views by copying templates, on two levels. AssetModel copies a template and
 * returns the wanted component from the copy, without showing it. AuthenticationViewFactory builds
 * on that and, for three of its five views, also hands the new view to the view manager.
 */
#include "accounts/authentication_views/AssetModel.h"

#include "accounts/authentication_views/AuthenticationViews.h"
#include "accounts/authentication_views/PlatformButton.h"
#include "engine/resources/Resources.h"
#include "runtime/assets/TypeQuery.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::accounts {

namespace {

// Copies the named template and finds the T on the copy, where T may be an interface or a concrete
// component. The name is the path below the common folder: "InfoView" loads
// "PlatformAuthentication/InfoView".
template <class T>
Weak<T> Make(std::string_view name)
{
    // The name becomes a std::string first because a string literal and a string_view cannot be
    // joined with +.
    const Weak<SceneObject> copy =
        Instantiate(Resources::Require<SceneObject>("PlatformAuthentication/" + std::string(name)));
    return runtime::TypeQuery::FindImplementationOfTypeOnAsset<T>(copy);
}

} // namespace

Weak<AuthenticationResultView> AssetModel::CreateAuthenticationResultView()
{
    return Make<AuthenticationResultView>("AuthenticationResultView");
}

Weak<InfoView> AssetModel::CreateInfoView()
{
    return Make<InfoView>("InfoView");
}

Weak<ILoginView> AssetModel::CreateLoginView()
{
    return Make<ILoginView>("LoginView");
}

Weak<LogoutView> AssetModel::CreateLogoutView()
{
    return Make<LogoutView>("LogoutView");
}

Weak<IPlatformBenefitsComponent> AssetModel::CreatePlatformBenefitsComponent()
{
    return Make<IPlatformBenefitsComponent>("PlatformBenefitsComponent");
}

Weak<PlatformButton> AssetModel::CreatePlatformButton()
{
    return Make<PlatformButton>("PlatformButton");
}

Weak<ISwitchView> AssetModel::CreateSwitchView()
{
    return Make<ISwitchView>("SwitchView");
}

Weak<IAlreadyLoggedInToThisAccountTypeView> AssetModel::CreateAlreadyLoggedInToThisAccountTypeView()
{
    return Make<IAlreadyLoggedInToThisAccountTypeView>("AlreadyLoggedInToThisAccountTypeView");
}

AuthenticationViewFactory::AuthenticationViewFactory(Ref<IAssetModel> assets, Weak<ui::UIViewManager> views)
    : assets(std::move(assets)), views(std::move(views))
{}

Weak<ILoginView> AuthenticationViewFactory::CreateLoginView()
{
    // Returned without being shown, so the caller must show it.
    return assets->CreateLoginView();
}

Weak<LogoutView> AuthenticationViewFactory::CreateLogoutView()
{
    const Weak<LogoutView> view = assets->CreateLogoutView();
    // Shown before it is returned, so the caller must not show it again, only see to closing it.
    views->ShowViewInstance(view);
    return view;
}

Weak<InfoView> AuthenticationViewFactory::CreateInfoView()
{
    const Weak<InfoView> view = assets->CreateInfoView();
    views->ShowViewInstance(view);
    return view;
}

Weak<AuthenticationResultView> AuthenticationViewFactory::CreateAuthenticationResultView()
{
    const Weak<AuthenticationResultView> view = assets->CreateAuthenticationResultView();
    views->ShowViewInstance(view);
    return view;
}

Weak<ISwitchView> AuthenticationViewFactory::CreateSwitchView()
{
    // Not shown yet, as with the sign-in view.
    return assets->CreateSwitchView();
}

} // namespace fizzmere::accounts

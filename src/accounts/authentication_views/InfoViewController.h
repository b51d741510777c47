#pragma once

#include "accounts/authentication_views/AuthenticationControllers.h"

namespace fizzmere::accounts {

/// Shows what each account type of the sign-in offers, until the player closes it.
class InfoViewController : public IInfoViewController
{
public:
    InfoViewController(Ref<IAuthenticationViewFactory> views, Ref<IAssetModel> assets,
                       Ref<ui::IViewPresentation> presentation)
        : views(std::move(views)), assets(std::move(assets)), presentation(std::move(presentation))
    {}

    Routine Show(std::vector<std::string> accountTypes) override;

private:
    Ref<IAuthenticationViewFactory> views;
    Ref<IAssetModel> assets;
    Ref<ui::IViewPresentation> presentation;
};

} // namespace fizzmere::accounts

/*
 * Shows the result of a dialog and ends once the player closes it or the view goes.
 */
#include "accounts/authentication_views/AuthenticationResultViewController.h"

#include "accounts/authentication_views/AssetModel.h"
#include "accounts/authentication_views/AuthenticationFlow.h"
#include "accounts/authentication_views/AuthenticationViews.h"

namespace fizzmere::accounts {

Routine AuthenticationResultViewController::Show(AuthenticationResult result)
{
    const Weak<AuthenticationResultView> view = views->CreateAuthenticationResultView();
    // Comes before the first wait, so the view is closed even if the fiber is terminated during
    // Show.
    co_yield CloseOnExit(presentation, view);
    co_yield view->Show(std::move(result));

    co_yield WaitForClose(view);
}

} // namespace fizzmere::accounts

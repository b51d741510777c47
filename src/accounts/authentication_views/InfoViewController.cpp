/*
 * Runs the information view from creation to close as one routine, and raises Closed only after
 * the view has been told to close.
 */
#include "accounts/authentication_views/InfoViewController.h"

#include "accounts/authentication_views/AssetModel.h"
#include "accounts/authentication_views/AuthenticationFlow.h"
#include "accounts/authentication_views/AuthenticationViews.h"

namespace fizzmere::accounts {

Routine InfoViewController::Show(std::vector<std::string> accountTypes)
{
    const Weak<InfoView> view = views->CreateInfoView();
    // Comes before the first long wait, so that the view is also closed when the routine ends
    // early.
    co_yield CloseOnExit(presentation, view);
    co_yield view->Initialize(std::move(accountTypes), assets);

    co_yield WaitForClose(view);
    presentation->CloseAndDestroyView(view);
    Closed.Raise();
}

} // namespace fizzmere::accounts

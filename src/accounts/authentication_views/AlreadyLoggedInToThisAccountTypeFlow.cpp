/*
 * Shows one notice and reports whether the player accepted it. The flow has a controller show the
 * view, waits until it is accepted, closed or gone, then closes it. A click goes from the view to
 * the controller, which passes an accept on through its own event and sets the flag that ends the
 * wait.
 */
#include "accounts/authentication_views/AlreadyLoggedInToThisAccountTypeFlow.h"

#include "accounts/authentication_views/AssetModel.h"
#include "accounts/authentication_views/AuthenticationFlow.h"
#include "accounts/authentication_views/AuthenticationViews.h"

namespace fizzmere::accounts {

void AlreadyLoggedInToThisAccountTypeViewController::ShowView(std::string accountType)
{
    view = assets->CreateAlreadyLoggedInToThisAccountTypeView();
    view->Initialize({std::move(accountType)});
    shown = view->View();
    presentation->ShowView(shown);
    view->CloseClickedEvent.Subscribe(this, [this] { isClosed = true; });
    view->AcceptClickedEvent.Subscribe(this, [this] {
        // Raised before the flag is set, so the flow has stored the answer by the time the wait
        // can end.
        AcceptClickedEvent.Raise();
        isClosed = true;
    });
}

Routine AlreadyLoggedInToThisAccountTypeViewController::WaitForViewToClose()
{
    // The second test ends the wait when the view goes without a click.
    while (!isClosed && !IsGone(shown))
        co_yield NextFrame;
}

void AlreadyLoggedInToThisAccountTypeViewController::CloseView()
{
    presentation->CloseAndDestroyView(shown);
}

Ref<IAlreadyLoggedInToThisAccountTypeViewController> AlreadyLoggedInToThisAccountTypeViewControllerFactory::Create()
{
    return New<AlreadyLoggedInToThisAccountTypeViewController>(presentation, assets);
}

Routine AlreadyLoggedInToThisAccountTypeFlow::Run(std::string accountType, Ref<EnumeratorResult<Result>> result)
{
    // Clears an accept left by an earlier run, so a holder that is used again starts at false.
    result->value = {};
    const Ref<IAlreadyLoggedInToThisAccountTypeViewController> controller = factory->Create();
    controller->ShowView(std::move(accountType));
    controller->AcceptClickedEvent.Subscribe(this, [result] { result->value.acceptClicked = true; });
    co_yield Fiber::OnExit{[controller] { controller->CloseView(); }};
    co_yield controller->WaitForViewToClose();
}

} // namespace fizzmere::accounts

/*
 * Keeps each support screen single. A displayer that is idle gets a controller from its factory,
 * holds it until the controller's ViewClosed event, and is then idle again. The registry maps the
 * address of a controller's Type to a displayer and passes show, close and state calls on to it.
 * Registration has to come before the first such call for a type, because a failed lookup throws.
 */
#include "user_support/ui/UserSupportDisplayers.h"

#include "core/Error.h"
#include "core/types/Type.h"

namespace fizzmere::user_support {

ClosableViewDisplayer::ClosableViewDisplayer(Ref<IViewControllerFactory> viewControllerFactory)
    : viewControllerFactory(std::move(viewControllerFactory))
{}

void ClosableViewDisplayer::Show()
{
    if (viewController)
        return;
    viewController = viewControllerFactory->CreateViewController();
    // Subscribed before ShowView: a controller that has nothing to show closes inside it.
    viewController->ViewClosed.Subscribe(this, &ClosableViewDisplayer::OnViewClosed);
    // A close inside ShowView runs OnViewClosed, which clears the member; this second reference
    // keeps the controller alive until the call returns.
    const Ref<IUIViewController> shown = viewController;
    shown->ShowView();
}

bool ClosableViewDisplayer::IsShowing() const
{
    // Show tests only the reference, so a controller that is held but reports false here still
    // keeps a new one from being made.
    return viewController && viewController->IsShowing();
}

void ClosableViewDisplayer::Close()
{
    // The temporary reference outlives the member if the close raises ViewClosed at once. The
    // member is left for OnViewClosed to clear.
    if (viewController)
        Ref<IUIViewController>(viewController)->Close();
}

void ClosableViewDisplayer::OnViewClosed()
{
    if (!viewController)
        return;
    viewController->ViewClosed.Unsubscribe(this, &ClosableViewDisplayer::OnViewClosed);
    viewController = nullptr;
}

void UserSupportDisplayers::Register(const Type& controllerType, Ref<IClosableViewDisplayer> displayer)
{
    if (closableViewDisplayers.contains(&controllerType))
        throw Error(ErrorKind::InvalidOperation, "UserSupport IUIViewController with type " + controllerType.Name() +
                                                     " already registered" + "into UserSupportDisplayers");
    closableViewDisplayers.emplace(&controllerType, std::move(displayer));
}

IClosableViewDisplayer& UserSupportDisplayers::DisplayerOf(const Type& controllerType) const
{
    const auto found = closableViewDisplayers.find(&controllerType);
    if (found == closableViewDisplayers.end())
        throw Error(ErrorKind::InvalidOperation, "UserSupport IUIViewController with type " + controllerType.Name() +
                                                     " isn't registered in UserSupportDisplayers");
    return *found->second;
}

void UserSupportDisplayers::ShowView(const Type& controllerType)
{
    DisplayerOf(controllerType).Show();
}

void UserSupportDisplayers::CloseView(const Type& controllerType)
{
    DisplayerOf(controllerType).Close();
}

bool UserSupportDisplayers::IsViewShowing(const Type& controllerType)
{
    return DisplayerOf(controllerType).IsShowing();
}

} // namespace fizzmere::user_support

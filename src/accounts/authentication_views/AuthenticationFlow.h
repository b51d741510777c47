#pragma once

// What the flows share: closing what they show however they are left, waiting for a view's close button, and the
// services and factory of the sign-in, sign-out and switch controllers.

#include "accounts/authentication_views/AuthenticationControllerFactory.h"
#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::accounts {

/// Closes a view that a flow has shown, however the flow is left.
inline Fiber::OnExit CloseOnExit(Ref<ui::IViewPresentation> presentation, Weak<ui::UIView> view)
{
    return {[presentation, view] { presentation->CloseAndDestroyView(view); }};
}

/// A flag that a view's event sets; it outlives the routine that waits for it.
using Flag = Ref<EnumeratorResult<bool>>;

inline Flag NewFlag()
{
    return New<EnumeratorResult<bool>>(false);
}

inline bool IsGone(const Weak<ui::UIView>& view)
{
    return !view || view->IsClosing();
}

/// Until the view's close button is pressed, or the view goes.
template <class View>
Routine WaitForClose(Weak<View> view)
{
    // A switch of screens closes every view at once, this one too while it is still coming in.
    if (IsGone(view))
        co_return;
    const Flag clicked = NewFlag();
    const EventToken token = view->CloseViewClicked.Subscribe([clicked] { clicked->value = true; });
    co_yield Fiber::OnExit{[view, token] {
        if (view)
            view->CloseViewClicked.Unsubscribe(token);
    }};
    while (!clicked->value && !IsGone(view))
        co_yield NextFrame;
}

/// What the sign-in, sign-out and switch controllers share.
class FlowController
{
public:
    FlowController(AuthenticationServices services, Weak<IAuthenticationControllerFactory> factory)
        : services(std::move(services)), factory(std::move(factory))
    {}

protected:
    AuthenticationServices services;

    /// It makes the controllers, so it outlives them.
    Weak<IAuthenticationControllerFactory> factory;
};

} // namespace fizzmere::accounts

#include "liveops/engagement_rewards/ViewController.h"

#include "ui/views/UIView.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::liveops::engagement_rewards {

ViewController::ViewController(Ref<ui::IViewPresentation> viewPresentation, Ref<IEngagementRewardView> view)
    : viewPresentation(std::move(viewPresentation)), view(std::move(view))
{}

Routine ViewController::ShowView()
{
    // A view the game does not ship cannot be shown; the flow goes on without it.
    if (!view)
        co_return;
    viewPresentation->ShowView(view->View());
    while (!view->IsReadyToClose())
        co_yield NextFrame;
    viewPresentation->CloseAndDestroyView(view->View());
}

} // namespace fizzmere::liveops::engagement_rewards

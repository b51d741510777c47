/*
 * Puts the view manager behind three narrow interfaces and supplies the builders that set both up.
 * The first builder creates the manager together with its ViewReporter and publishes it; the
 * second takes that published manager and wraps it. Calls then go through the wrapper to the
 * manager, and the manager's events come back out through the wrapper's own.
 */
#include "ui/views/ViewFramework.h"

#include "analytics/client/IAnalytics.h"
#include "foundation/boot/SystemBuilder.h"
#include "ui/views/UIViewManager.h"
#include "ui/views/ViewReporter.h"

namespace fizzmere::ui {

GannetUIWrapper::GannetUIWrapper(UIViewManager& viewManager) : viewManager(viewManager)
{
    viewManager.ViewDidDisappear.Subscribe(this, [this](UIView& view) { ViewDidHide.Raise(view); });
    viewManager.ViewWillAppear.Subscribe(this, [this](UIView& view) { ViewWillShow.Raise(view); });
    viewManager.ViewWillAppear.Subscribe(this, [this](UIView& view) { ViewDidShow.Raise(view); });
    viewManager.ViewWillDisappear.Subscribe(this, [this](UIView& view) { ViewWillHide.Raise(view); });
}

void GannetUIWrapper::ShowView(const Weak<UIView>& view)
{
    viewManager->ShowViewInstance(view);
}

void GannetUIWrapper::CloseAndDestroyView(const Weak<UIView>& view)
{
    // A view that is already gone is passed over.
    if (view)
        view->Close(0);
}

Routine GannetUIWrapper::WaitForAnimatingViews()
{
    // Ends without waiting a frame when nothing is animating.
    while (viewManager->AnyViewsAnimating())
        co_yield NextFrame;
}

Weak<UIView> GannetUIWrapper::TopView() const
{
    return viewManager->GetTopLayerView();
}

foundation::SystemBuilder GannetUISystemBuilder()
{
    return [](Ref<analytics::IAnalytics> analytics, GannetUiInitializationData data, Ref<IAppFocusChangeEvents> focus) {
        const Ref<UIViewManager> views = UIViewManager::CreateInstance(std::move(data)).Lock();
        // Keep holds the reporter, which has no other owner here.
        return foundation::Publish<UIViewManager>(views).Keep(New<ViewReporter>(*views, analytics, *focus));
    };
}

foundation::SystemBuilder ViewFrameworkForGannetUISystemComposer()
{
    return [](Ref<UIViewManager> views) {
        const auto wrapper = New<GannetUIWrapper>(*views);
        // One wrapper stands for all three, so the events come from the object that takes the
        // calls.
        return foundation::Publish<IViewPresentation, IViewLayerQuery, IViewPresentationEvents>(wrapper, wrapper,
                                                                                                wrapper);
    };
}

} // namespace fizzmere::ui

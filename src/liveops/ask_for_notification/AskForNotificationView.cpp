/*
 * Creates the notification question's popup from its template and hands it to the mediator to
 * show. OnAccept and OnDismiss only set two flags; the asker polls ViewIsRunning, reads the answer
 * and then closes the view.
 */
#include "liveops/ask_for_notification/AskForNotificationView.h"

#include "core/types/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "runtime/logging/Log.h"

namespace fizzmere::liveops::ask_for_notification {

namespace {

inline constexpr runtime::Category LogCategory{"AskForNotifications"};

} // namespace

void AskForNotificationView::OnAccept()
{
    // The popup stays open: this only ends the asker's wait, and the asker then calls CloseView.
    viewIsRunning = false;
    userAcceptedNotifications = true;
}

void AskForNotificationView::OnDismiss()
{
    viewIsRunning = false;
    userAcceptedNotifications = false;
}

void AskForNotificationView::Describe(TypeBuilder<AskForNotificationView>& type)
{
    type.Name("AskForNotificationView")
        .Base<ui::UIView>()
        .Method("OnAccept", &AskForNotificationView::OnAccept)
        .Method("OnDismiss", &AskForNotificationView::OnDismiss);
}

Weak<AskForNotificationView> AssetsModel::CreateAskForNotificationView()
{
    const Ref<AskForNotificationView> loaded = Resources::Load<AskForNotificationView>(TemplatePath);
    if (!loaded)
    {
        runtime::Log::Error(LogCategory, "No view template " + std::string(TemplatePath));
        return {};
    }
    return Instantiate(loaded);
}

Weak<AskForNotificationView> AskForNotificationsViewFactory::CreateView(Ref<ads::PlacementViewMediator> mediator)
{
    const Weak<AskForNotificationView> view = assets->CreateAskForNotificationView();
    // Without a view nothing is shown, but the empty handle still goes back, and the controller's
    // ShowView ends on it without an answer.
    if (view)
        mediator->ShowViewInstance(view);
    return view;
}

} // namespace fizzmere::liveops::ask_for_notification

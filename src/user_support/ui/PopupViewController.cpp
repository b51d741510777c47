/*
 * Announces new messages through a chain of controllers, each opened by a fiber that then polls
 * IsShowing once a frame. PopupViewController waits for the reward dialog first and then for the
 * messages popup. That popup's controller in turn waits for the conversation before it closes
 * itself, which lets the outer routine finish.
 */
#include "user_support/ui/PopupViewController.h"

#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberCtrl.h"
#include "user_support/core/ConversationRequests.h"
#include "user_support/core/Message.h"
#include "user_support/core/SupportQueries.h"
#include "user_support/core/UnreadMessages.h"
#include "user_support/ui/ConversationsViewMediator.h"
#include "user_support/ui/UserSupportDisplayers.h"

namespace fizzmere::user_support {

void AvailableMessagesPopupView::Describe(TypeBuilder<AvailableMessagesPopupView>& type)
{
    // The template's "Close" is bound to CloseClicked, which only raises ClosedSelected. The
    // controller can then drop its subscriptions before it closes the view.
    type.Name("UserSupport.AvailableMessagesPopupView")
        .Base<ui::UIView>()
        .Implements<IAvailableMessagesPopupView>()
        .Method("GotoMessagesButtonClicked", &AvailableMessagesPopupView::GotoMessagesButtonClicked)
        .Method("Close", &AvailableMessagesPopupView::CloseClicked);
}

AvailableMessagesViewController::AvailableMessagesViewController(Ref<IClosableViewDisplayer> closableViewDisplayer,
                                                                 Ref<IConversationsViewMediator> viewMediator)
    : closableViewDisplayer(std::move(closableViewDisplayer)), viewMediator(std::move(viewMediator))
{}

void AvailableMessagesViewController::ShowView()
{
    view = viewMediator->ShowAvailableMessagesView();
    view->ConversationSelected.Subscribe(this, &AvailableMessagesViewController::ConversationSelected);
    view->ClosedSelected.Subscribe(this, &AvailableMessagesViewController::Close);
    // Has to be set by the time this returns, because PopupRoutine tests IsShowing straight
    // afterwards and would take false for a closed popup.
    isShowing = true;
}

void AvailableMessagesViewController::ConversationSelected()
{
    conversationFlowFiber->Start(ConversationFlow());
}

Routine AvailableMessagesViewController::ConversationFlow()
{
    closableViewDisplayer->Show();
    // The test comes before the first yield, so a displayer that is not showing after Show closes
    // the popup without waiting a frame.
    while (closableViewDisplayer->IsShowing())
        co_yield NextFrame;
    Close();
}

void AvailableMessagesViewController::Close()
{
    isShowing = false;
    // The view is held weakly and may be gone; ViewClosed is raised all the same, so listeners
    // still learn of the end.
    if (view)
    {
        view->ConversationSelected.UnsubscribeAll(this);
        view->ClosedSelected.UnsubscribeAll(this);
        view->Close(0);
    }
    ViewClosed.Raise();
}

PopupViewController::PopupViewController(
    Ref<IUserSupportViewControllerFactory> controllerFactory, Ref<IUnreadMessages> unreadMessages,
    Ref<IConversationRequests> conversationRequests,
    Ref<IAvailableMessagesViewControllerFactory> availableMessagesViewControllerFactory)
    : controllerFactory(std::move(controllerFactory)),
      unreadMessages(std::move(unreadMessages)),
      conversationRequests(std::move(conversationRequests)),
      availableMessagesViewControllerFactory(std::move(availableMessagesViewControllerFactory))
{}

void PopupViewController::ShowView()
{
    isShowing = true;
    // With nothing unread, ViewClosed is raised before ShowView returns, so a listener has to
    // subscribe before calling it.
    if (unreadMessages->GetNumberOfUnreadMessagesAvailableOnServer() <= 0)
        return Close();
    popupFiber->Start(PopupRoutine());
}

Routine PopupViewController::PopupRoutine()
{
    const HasContextMessageQuery hasContext(unreadMessages);
    if (hasContext.HasMessageWithContext(MessageContext::FACEBOOK))
    {
        const Ref<IUIViewController> claim =
            controllerFactory->CreateClaimEngagementRewardsViewController(MessageContext::FACEBOOK);
        claim->ShowView();
        while (claim->IsShowing())
            co_yield NextFrame;
    }

    // Asked only once the claim dialog has closed, so the answer reflects the messages as they
    // stand then.
    const HasMessageWithDifferentContextQuery hasOther(unreadMessages);
    if (!hasOther.HasMessageWithDifferentContext(MessageContext::FACEBOOK))
    {
        // Runs in the shared pool rather than in popupFiber, so Close follows without waiting for
        // the request.
        FiberCtrl::Pool().Run(SetRead());
        Close();
        co_return;
    }

    const Ref<IUIViewController> available =
        availableMessagesViewControllerFactory->CreateAvailableMessagesViewController();
    available->ShowView();
    while (available->IsShowing())
        co_yield NextFrame;
    Close();
}

Routine PopupViewController::SetRead()
{
    co_yield conversationRequests->SetRead();
}

void PopupViewController::Close()
{
    // Cleared before the event, so a listener that asks IsShowing already gets false.
    isShowing = false;
    ViewClosed.Raise();
}

} // namespace fizzmere::user_support

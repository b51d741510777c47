#pragma once

#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"
#include "user_support/ui/UIViewController.h"

namespace fizzmere::user_support {

class IClosableViewDisplayer;
class IConversationRequests;
class IConversationsViewMediator;
class IUnreadMessages;

/// Tells the player that support has written, and leads on to the conversation.
class IAvailableMessagesPopupView : public virtual Object
{
public:
    Event<> ConversationSelected;
    Event<> ClosedSelected;

    virtual void Close(int result) = 0;
};

class AvailableMessagesPopupView : public ui::UIView, public IAvailableMessagesPopupView
{
public:
    void Close(int result) override { UIView::Close(result); }

    static void Describe(TypeBuilder<AvailableMessagesPopupView>& type);

private:
    void GotoMessagesButtonClicked() { ConversationSelected.Raise(); }
    void CloseClicked() { ClosedSelected.Raise(); }
};

/// The popup that leads to the conversation. It stays open under the conversation and closes with it.
class AvailableMessagesViewController : public IUIViewController
{
public:
    AvailableMessagesViewController(Ref<IClosableViewDisplayer> closableViewDisplayer,
                                    Ref<IConversationsViewMediator> viewMediator);

    void ShowView() override;
    bool IsShowing() const override { return isShowing; }
    void Close() override;

private:
    void ConversationSelected();
    Routine ConversationFlow();

    Ref<IClosableViewDisplayer> closableViewDisplayer;
    Ref<IConversationsViewMediator> viewMediator;
    Weak<IAvailableMessagesPopupView> view;
    Ref<Fiber> conversationFlowFiber = New<Fiber>();
    bool isShowing = false;
};

/// The map's announcement of new support messages: first the engagement rewards to claim, then the popup that leads
/// to the conversation when support has written anything else, or else the conversation is marked read.
class PopupViewController : public IUIViewController
{
public:
    PopupViewController(Ref<IUserSupportViewControllerFactory> controllerFactory, Ref<IUnreadMessages> unreadMessages,
                        Ref<IConversationRequests> conversationRequests,
                        Ref<IAvailableMessagesViewControllerFactory> availableMessagesViewControllerFactory);

    void ShowView() override;
    bool IsShowing() const override { return isShowing; }
    void Close() override;
    Routine SetRead();

private:
    Routine PopupRoutine();

    Ref<IUserSupportViewControllerFactory> controllerFactory;
    Ref<IUnreadMessages> unreadMessages;
    Ref<IConversationRequests> conversationRequests;
    Ref<IAvailableMessagesViewControllerFactory> availableMessagesViewControllerFactory;
    Ref<Fiber> popupFiber = New<Fiber>();
    bool isShowing = false;
};

} // namespace fizzmere::user_support

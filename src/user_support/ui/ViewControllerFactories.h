/*
 * Declares factories that hold long-lived services and turn them into a new view controller per
 * call. The conversation and popup factories fit a displayer, which calls them when it has no
 * controller; the popup factory also carries the two other factories and hands them to its
 * controller. Most service interfaces are only declared ahead, since the classes hold references
 * to them, and the source file that builds the controllers includes what it needs.
 */
#pragma once

#include "user_support/ui/ConversationViewController.h"
#include "user_support/ui/UIViewController.h"

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::ui {
class ISpinnerViewController;
}

namespace fizzmere::user_support {

class IAttachmentsListener;
class IBackupStatusLogger;
class IClosableViewDisplayer;
class ICloudRequestFactory;
class IConversationRequests;
class IConversations;
class IConversationsViewMediator;
class IImageSelector;
class IImageUploader;
class IUnreadMessages;
class IUrlService;
class IUser;
class IUserSupportBackupDetailsProvider;
class IUserSupportBackupRestorer;

/// The conversation screen, anew for every showing.
class ConversationViewControllerFactory : public IViewControllerFactory
{
public:
    explicit ConversationViewControllerFactory(ConversationViewController::Services services)
        : services(std::move(services))
    {}

    Ref<IUIViewController> CreateViewController() override;

private:
    // A nested struct can't be declared ahead outside its class, so this member is why the full
    // conversation controller header is included above.
    ConversationViewController::Services services;
};

/// The new-messages popup, anew for every showing.
class PopupViewControllerFactory : public IViewControllerFactory
{
public:
    PopupViewControllerFactory(Ref<IUserSupportViewControllerFactory> userSupportViewControllerFactory,
                               Ref<IUnreadMessages> unreadMessages, Ref<IConversationRequests> conversationRequests,
                               Ref<IAvailableMessagesViewControllerFactory> availableMessagesViewControllerFactory);

    Ref<IUIViewController> CreateViewController() override;

private:
    Ref<IUserSupportViewControllerFactory> userSupportViewControllerFactory;
    Ref<IUnreadMessages> unreadMessages;
    Ref<IConversationRequests> conversationRequests;
    Ref<IAvailableMessagesViewControllerFactory> availableMessagesViewControllerFactory;
};

// Gives its controller the means to reach the conversation screen: the mediator and the displayer,
// both shared and neither made here.
class AvailableMessagesViewControllerFactory : public IAvailableMessagesViewControllerFactory
{
public:
    /// The displayer is the one registered for the conversation screen, so that the screen stays single.
    AvailableMessagesViewControllerFactory(Ref<IConversationsViewMediator> conversationsViewMediator,
                                           Ref<IClosableViewDisplayer> closableViewDisplayer);

    Ref<IUIViewController> CreateAvailableMessagesViewController() override;

private:
    Ref<IConversationsViewMediator> conversationsViewMediator;
    // Show on it does nothing while its controller is current, no matter who opened that one.
    Ref<IClosableViewDisplayer> closableViewDisplayer;
};

// Makes five kinds of dialog from one set of services. What differs between two dialogs of a kind
// comes as an argument, such as the context or the list of urls.
class UserSupportViewControllerFactory : public IUserSupportViewControllerFactory
{
public:
    // A plain aggregate: a reference left out when it is filled stays empty, and nothing here
    // checks for that, so the gap shows only when a dialog uses the service.
    struct Services
    {
        Ref<IConversations> conversations;
        Ref<IUser> user;
        Ref<IConversationRequests> conversationRequests;
        Ref<IConversationsViewMediator> viewMediator;
        Ref<IUserSupportBackupRestorer> backupRestorer;
        // Holds the backup details interface in spite of its name, and goes to the backup dialogue
        // only.
        Ref<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider;
        Ref<IBackupStatusLogger> backupStatusLogger;
        Ref<IImageSelector> imageSelector;
        Ref<IImageUploader> imageUploader;
        Ref<IAttachmentsListener> attachmentsListener;
        Ref<ICloudRequestFactory> requestFactory;
        Ref<IUnreadMessages> unreadMessages;
        Ref<analytics::IAnalytics> analytics;
        Ref<ui::ISpinnerViewController> spinnerViewController;
        Ref<IUrlService> urlService;
    };

    explicit UserSupportViewControllerFactory(Services services) : services(std::move(services)) {}

    Ref<IUIViewController> CreateUserInformationInputViewController() override;
    Ref<IUIViewController> CreateBackupDialogueViewController() override;
    /// Each dialog gets a fiber of its own for its message.
    Ref<IUIViewController> CreateImageUploadViewController() override;
    Ref<IUIViewController> CreateClaimEngagementRewardsViewController(std::string context) override;
    Ref<IUIViewController> CreateUrlsViewController(std::vector<std::string> urls) override;

private:
    // Handed on by copying references and never moved from, so one factory can make dialogs
    // repeatedly.
    Services services;
};

} // namespace fizzmere::user_support

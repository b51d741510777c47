/*
 * Makes the view controllers of the support screens, a new one at each call, from references that
 * the factory was given at its own construction. Two of the factories implement the parameterless
 * CreateViewController that a displayer calls when it is idle; the others offer a method per
 * dialog and take what varies as an argument. No controller is kept here, so how long one lives is
 * up to the caller.
 */
#include "user_support/ui/ViewControllerFactories.h"

#include "foundation/fibers/Fiber.h"
#include "user_support/ui/BackupDialogueViewController.h"
#include "user_support/ui/ClaimEngagementRewards.h"
#include "user_support/ui/ConversationViewController.h"
#include "user_support/ui/ImagePreviewViewController.h"
#include "user_support/ui/PopupViewController.h"
#include "user_support/ui/UrlsView.h"
#include "user_support/ui/UserInformationInputView.h"

namespace fizzmere::user_support {

Ref<IUIViewController> ConversationViewControllerFactory::CreateViewController()
{
    // Passed without a move, because the same services have to serve the next showing too.
    return New<ConversationViewController>(services);
}

// Inside each initialiser's parentheses the name means the parameter, which hides the member of
// the same name, so the move empties the argument and not the member.
PopupViewControllerFactory::PopupViewControllerFactory(
    Ref<IUserSupportViewControllerFactory> userSupportViewControllerFactory, Ref<IUnreadMessages> unreadMessages,
    Ref<IConversationRequests> conversationRequests,
    Ref<IAvailableMessagesViewControllerFactory> availableMessagesViewControllerFactory)
    : userSupportViewControllerFactory(std::move(userSupportViewControllerFactory)),
      unreadMessages(std::move(unreadMessages)),
      conversationRequests(std::move(conversationRequests)),
      availableMessagesViewControllerFactory(std::move(availableMessagesViewControllerFactory))
{}

Ref<IUIViewController> PopupViewControllerFactory::CreateViewController()
{
    return New<PopupViewController>(userSupportViewControllerFactory, unreadMessages, conversationRequests,
                                    availableMessagesViewControllerFactory);
}

AvailableMessagesViewControllerFactory::AvailableMessagesViewControllerFactory(
    Ref<IConversationsViewMediator> conversationsViewMediator, Ref<IClosableViewDisplayer> closableViewDisplayer)
    : conversationsViewMediator(std::move(conversationsViewMediator)),
      closableViewDisplayer(std::move(closableViewDisplayer))
{}

Ref<IUIViewController> AvailableMessagesViewControllerFactory::CreateAvailableMessagesViewController()
{
    // The displayer goes first here, the reverse of the order in this factory's own constructor.
    return New<AvailableMessagesViewController>(closableViewDisplayer, conversationsViewMediator);
}

Ref<IUIViewController> UserSupportViewControllerFactory::CreateUserInformationInputViewController()
{
    return New<UserInformationInputViewController>(services.user, services.viewMediator);
}

Ref<IUIViewController> UserSupportViewControllerFactory::CreateBackupDialogueViewController()
{
    // The mediator comes before the conversation requests, unlike in Services, so the list can't
    // be copied from there in order.
    return New<BackupDialogueViewController>(
        services.conversations, services.viewMediator, services.conversationRequests, services.backupRestorer,
        services.userSettingsDetailsProvider, services.backupStatusLogger, services.analytics);
}

Ref<IUIViewController> UserSupportViewControllerFactory::CreateImageUploadViewController()
{
    // The fiber is the one dependency made on the spot, and it starts without a routine; the
    // others are shared through services.
    return New<ImagePreviewViewController>(services.viewMediator, services.imageSelector, services.imageUploader,
                                           services.conversationRequests, New<Fiber>(), services.user);
}

Ref<IUIViewController> UserSupportViewControllerFactory::CreateClaimEngagementRewardsViewController(std::string context)
{
    // The context belongs to this call alone and can be moved on, while the services must stay
    // intact for later dialogs.
    return New<ClaimEngagementRewardsViewController>(services.unreadMessages, services.viewMediator,
                                                     services.attachmentsListener, services.requestFactory,
                                                     services.spinnerViewController, std::move(context));
}

Ref<IUIViewController> UserSupportViewControllerFactory::CreateUrlsViewController(std::vector<std::string> urls)
{
    return New<UrlsViewController>(std::move(urls), services.viewMediator, services.urlService);
}

} // namespace fizzmere::user_support

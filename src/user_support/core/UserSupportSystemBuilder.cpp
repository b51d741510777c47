/*
 * Builds the support inbox from the bottom up inside one lambda, where each object takes the ones
 * made before it as constructor arguments. Conversations, user, unread list and requests come
 * first, then the services that the views need, and last the two displayers for the conversation
 * and popup views. The same conversations, request factory and unread list go to both the
 * background synchronizer and the view side, so they work on shared state. Six objects are
 * published for other systems and three more are kept alive without being published.
 */
#include "user_support/core/UserSupportSystemBuilder.h"

#include "accounts/account/IAccount.h"
#include "accounts/sync/CloudSynchronizer.h"
#include "analytics/client/IAnalytics.h"
#include "cloud/api/RequestFactory.h"
#include "content/url_caching/UrlCaching.h"
#include "device/push/IPushNotification.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/install/InstallId.h"
#include "ui/shared/SpinnerViewController.h"
#include "ui/views/UIViewManager.h"
#include "user_support/core/CloudRequests.h"
#include "user_support/core/ConversationRequests.h"
#include "user_support/core/Conversations.h"
#include "user_support/core/PushNotifications.h"
#include "user_support/core/UnreadMessages.h"
#include "user_support/core/UrlsTextParser.h"
#include "user_support/core/User.h"
#include "user_support/core/UserSupportConsoleCommandData.h"
#include "user_support/core/UserSupportSynchronizer.h"
#include "user_support/game/BackupRestore.h"
#include "user_support/game/BackupStatus.h"
#include "user_support/game/ImageSelector.h"
#include "user_support/game/ImageUploader.h"
#include "user_support/game/MessageMetaData.h"
#include "user_support/ui/ConversationViewController.h"
#include "user_support/ui/ConversationsViewMediator.h"
#include "user_support/ui/PopupViewController.h"
#include "user_support/ui/UserSupportDisplayers.h"
#include "user_support/ui/ViewControllerFactories.h"

namespace fizzmere::user_support {

// Each name inside the parentheses means the parameter, not the field, so every move empties the
// parameter alone. The fields are set in their declaration order, which differs from the parameter
// order; that has no effect here, since no initializer reads another field.
UserSupportSystem::UserSupportSystem(Ref<IConversations> conversations, Ref<ICloudRequestFactory> requestFactory,
                                     Ref<IUserSupportDisplayers> userSupportDisplayers, Ref<IUser> user,
                                     Ref<IUnreadMessages> unreadMessages)
    : conversations(std::move(conversations)),
      requestFactory(std::move(requestFactory)),
      user(std::move(user)),
      unreadMessages(std::move(unreadMessages)),
      userSupportDisplayers(std::move(userSupportDisplayers))
{}

// Calling this creates nothing yet: it only returns the lambda, whose fourteen parameters are the
// services that the inbox needs from other systems. The lambda captures nothing, so it can run
// long after this function has returned. A new outside dependency is added as one more parameter.
foundation::SystemBuilder UserSupportSystemBuilder()
{
    return
        [](Ref<IAttachmentsListener> attachmentsListener,
           Ref<IClientMessageMetaDataProvider> messageMessageMetaDataProvider, Ref<ui::UIViewManager> viewManager,
           Ref<ISupportedAttachments> clientSupportedAttachments, Ref<IUserSupportBackupRestorer> backupRestorer,
           Ref<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider, Ref<analytics::IAnalytics> analytics,
           Ref<cloud::IRequestFactory> webRequestFactory, Ref<accounts::IAccount> account,
           Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
           Ref<accounts::ICloudSynchronizer> cloudSynchronizer, Ref<device::push::IPushNotification> pushNotification,
           Ref<ui::ISpinnerViewController> spinnerViewController, Ref<runtime::IInstallId> installId) {
            const auto assetModelFactory = New<AssetModelFactory>();
            const auto user = New<User>(New<UserStorageFactory>(), account);
            // Wraps the game's own list; the conversations get the wrapper and not the client's
            // object.
            const auto supportedAttachments = New<DefaultSupportedAttachments>(clientSupportedAttachments);
            const auto conversations = New<Conversations>(attachmentsListener, supportedAttachments);
            const auto unreadMessages = New<UnreadMessages>();
            // One handler serves both the synchronizer and the conversation view. The synchronizer
            // takes it in its constructor but has no field for it, so that argument alone does not
            // keep it alive; the Keep call at the end does.
            const auto pushHandler = New<PushNoficationsHandler>(pushNotification);
            // Takes the conversations, so they must exist before it; nearly all the request code
            // below builds on this one factory.
            const auto requestFactory = New<CloudRequestFactory>(conversations, webRequestFactory);
            const auto synchronizer =
                New<UserSupportSynchronizer>(requestFactory, unreadMessages, cloudSynchronizer, pushHandler);
            // Comes as soon as the request factory and the unread list exist, the two objects a
            // refresh works with. It does not wait for any view, so the unread list can be
            // refreshed before a support screen has been opened.
            synchronizer->Register();
            const auto metaData = New<MessageMetaData>(messageMessageMetaDataProvider, account, installId);
            // Gets the same unread list as the synchronizer, so that the inbox's own requests and
            // the background refresh do not keep two lists that could differ.
            const auto conversationRequests =
                New<ConversationRequests>(requestFactory, conversations, user, unreadMessages, metaData);
            const auto viewMediator = New<ConversationsViewMediator>(viewManager, assetModelFactory);

            const auto backupStatusLogger =
                New<BackupStatusLogger>(BackupStatusLogger::CreateStorage(), New<BackupRequests>(requestFactory),
                                        analytics, applicationLifeCycleEvents);

            const auto imageSelector = ImageSelectorFactory::Create();
            // The uploader gets a new fiber that no other object here shares.
            const auto imageUploader =
                New<ImageUploader>(requestFactory, New<AmazonImageUploadRequestFactory>(), New<Fiber>());

            const auto urlCacherFactory = New<content::UrlCacherFactory>(analytics);
            const auto urlsTextParser = New<RegexUrlsTextParser>();
            const auto urlService = New<EngineUrlService>();

            // Designated initializers must follow the order in which Services declares its fields.
            // A field left out is still accepted if its type can be initialized from nothing, so a
            // new service has to be added here by hand as well.
            const auto supportViewControllerFactory = New<UserSupportViewControllerFactory>(
                UserSupportViewControllerFactory::Services{.conversations = conversations,
                                                           .user = user,
                                                           .conversationRequests = conversationRequests,
                                                           .viewMediator = viewMediator,
                                                           .backupRestorer = backupRestorer,
                                                           .userSettingsDetailsProvider = userSettingsDetailsProvider,
                                                           .backupStatusLogger = backupStatusLogger,
                                                           .imageSelector = imageSelector,
                                                           .imageUploader = imageUploader,
                                                           .attachmentsListener = attachmentsListener,
                                                           .requestFactory = requestFactory,
                                                           .unreadMessages = unreadMessages,
                                                           .analytics = analytics,
                                                           .spinnerViewController = spinnerViewController,
                                                           .urlService = urlService});
            // The displayers form a chain that fixes the order of these steps: the available
            // messages factory takes the conversation displayer, and the popup factory takes the
            // available messages factory. Both displayers use the same view controller factory,
            // and through it the same services.
            const auto conversationDisplayer = New<ClosableViewDisplayer>(New<ConversationViewControllerFactory>(
                ConversationViewController::Services{.user = user,
                                                     .conversations = conversations,
                                                     .pushNotificationHandler = pushHandler,
                                                     .viewMediator = viewMediator,
                                                     .requests = conversationRequests,
                                                     .controllerFactory = supportViewControllerFactory,
                                                     .urlCacherFactory = urlCacherFactory,
                                                     .backupStatusLogger = backupStatusLogger,
                                                     .urlsTextParser = urlsTextParser}));
            const auto availableMessagesFactory =
                New<AvailableMessagesViewControllerFactory>(viewMediator, conversationDisplayer);
            const auto popupDisplayer = New<ClosableViewDisplayer>(New<PopupViewControllerFactory>(
                supportViewControllerFactory, unreadMessages, conversationRequests, availableMessagesFactory));
            // The view controller's type is the key for each displayer. Both are registered before
            // the collection goes into the system, so whoever receives the system finds the two
            // already there.
            const auto displayers = New<UserSupportDisplayers>();
            displayers->Register<ConversationViewController>(conversationDisplayer);
            displayers->Register<PopupViewController>(popupDisplayer);

            const auto system = New<UserSupportSystem>(conversations, requestFactory, displayers, user, unreadMessages);
            // Hands the console commands the synchronizer and two view controller factories, which
            // are not published and so cannot be had from the published system.
            UserSupportConsoleCommandData::SetUserSupportSystem(system, synchronizer, supportViewControllerFactory,
                                                                availableMessagesFactory);
            // Types and objects pair up by position: the third type, ICloudRequestFactory, belongs
            // to the third object, requestFactory. The order is not that of the UserSupportSystem
            // constructor, which takes the displayers third. Keep holds objects that work in the
            // background and that no other system asks for; without it they would last only as
            // long as some other object happened to refer to them.
            return foundation::Publish<UserSupportSystem, IConversations, ICloudRequestFactory, IUser, IUnreadMessages,
                                       IUserSupportDisplayers>(system, conversations, requestFactory, user,
                                                               unreadMessages, displayers)
                .Keep(synchronizer, pushHandler, backupStatusLogger);
        };
}

} // namespace fizzmere::user_support

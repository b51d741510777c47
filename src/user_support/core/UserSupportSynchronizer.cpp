/*
 * Refreshes the unread messages by two routes, the cloud synchronizer and support pushes. Both end
 * in RefreshUnreadMessages, which gives the shared list to a new request and runs it. The push
 * route is set up by the constructor, while the cloud route needs a call to Register.
 */
#include "user_support/core/UserSupportSynchronizer.h"

#include "accounts/sync/CloudSynchronizer.h"
#include "foundation/fibers/FiberCtrl.h"
#include "user_support/core/CloudRequests.h"
#include "user_support/core/PushNotifications.h"
#include "user_support/core/UnreadMessages.h"

namespace fizzmere::user_support {

UserSupportSynchronizer::UserSupportSynchronizer(Ref<ICloudRequestFactory> requestFactory,
                                                 Ref<IUnreadMessages> unreadMessages,
                                                 Ref<accounts::ICloudSynchronizer> cloudSynchronizer,
                                                 Ref<IPushNotificationHandler> pushNotificationHandler)
    : requestFactory(std::move(requestFactory)),
      unreadMessages(std::move(unreadMessages)),
      cloudSynchronizer(std::move(cloudSynchronizer))
{
    pushNotificationHandler->NotificationReceived.Subscribe(this, &UserSupportSynchronizer::OnNotificationReceived);
}

// The result parameter is left unnamed because nothing is reported through it.
Routine UserSupportSynchronizer::Synchronize(Ref<EnumeratorResult<Any>>)
{
    co_yield RefreshUnreadMessages();
}

void UserSupportSynchronizer::Register()
{
    cloudSynchronizer->RegisterCloudSynchronizable(Ref<accounts::ICloudSynchronizable>(this), 0);
}

Routine UserSupportSynchronizer::RefreshUnreadMessages()
{
    const auto request = requestFactory->Create<CheckUnreadCloudRequest>();
    // Set before Execute, so that the request has the list when it runs.
    request->UnreadMessages = unreadMessages;
    co_yield request->Execute();
}

void UserSupportSynchronizer::OnNotificationReceived(const PushNotificationPayload&)
{
    // This callback is no coroutine and cannot yield, so the routine is handed to the fiber pool.
    // The payload's count is ignored, and two pushes start two refreshes.
    FiberCtrl::Pool().Run(RefreshUnreadMessages());
}

} // namespace fizzmere::user_support

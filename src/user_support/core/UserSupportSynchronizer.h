#pragma once

#include "accounts/sync/CloudSynchronizable.h"

namespace fizzmere::accounts {
class ICloudSynchronizer;
}

namespace fizzmere::user_support {

class ICloudRequestFactory;
class IPushNotificationHandler;
class IUnreadMessages;
struct PushNotificationPayload;

/// Keeps the unread list current: in each new session, on every support push, with the device's authentication.
class UserSupportSynchronizer : public accounts::ICloudSynchronizable
{
public:
    UserSupportSynchronizer(Ref<ICloudRequestFactory> requestFactory, Ref<IUnreadMessages> unreadMessages,
                            Ref<accounts::ICloudSynchronizer> cloudSynchronizer,
                            Ref<IPushNotificationHandler> pushNotificationHandler);

    cloud::AuthenticationMode GetAuthenticationMode() const override { return cloud::AuthenticationMode::Device; }
    accounts::SynchronizationFrequency GetSynchronizationFrequency() const override
    {
        return accounts::SynchronizationFrequency::NewSession;
    }
    /// Refreshes the unread list and leaves the result empty.
    Routine Synchronize(Ref<EnumeratorResult<Any>> result) override;
    void OnNewData(const Any&) override {}

    void Register();

    /// One check-unread; on failure the list stays as it was.
    Routine RefreshUnreadMessages();

private:
    void OnNotificationReceived(const PushNotificationPayload& payload);

    Ref<ICloudRequestFactory> requestFactory;
    Ref<IUnreadMessages> unreadMessages;
    Ref<accounts::ICloudSynchronizer> cloudSynchronizer;
};

} // namespace fizzmere::user_support

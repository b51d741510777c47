#include "accounts/account/LogoutNotification.h"

#include "foundation/boot/SystemBuilder.h"

namespace fizzmere::accounts {

namespace {

class LogoutNotification : public ILogoutNotification, public ILogoutNotificationPendingState
{
public:
    using enum LogoutNotificationDTO::LogoutType;

    void NotifyUserLoggedOutNatively(std::string accountType) override { pending = {Natively, accountType}; }
    void NotifyUserLoggedOutFromGws(std::string accountType) override { pending = {FromGws, accountType}; }
};

} // namespace

foundation::SystemBuilder LogoutNotificationSystemBuilder()
{
    return [] {
        const auto notification = New<LogoutNotification>();
        return foundation::Publish<ILogoutNotification, ILogoutNotificationPendingState>(notification, notification);
    };
}

} // namespace fizzmere::accounts

#pragma once

#include "core/object/Ref.h"

#include <optional>
#include <string>

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::accounts {

/// Why the player was logged out without asking for it.
struct LogoutNotificationDTO
{
    enum class LogoutType
    {
        /// By the provider, or because its token expired.
        Natively,
        /// The backend refused the authentication.
        FromGws,
    };

    bool operator==(const LogoutNotificationDTO&) const = default;

    LogoutType logoutType = LogoutType::Natively;
    std::string accountType;
};

/// Each call replaces the note that waits to be shown.
class ILogoutNotification : public virtual Object
{
public:
    virtual void NotifyUserLoggedOutNatively(std::string accountType) = 0;
    virtual void NotifyUserLoggedOutFromGws(std::string accountType) = 0;
};

class ILogoutNotificationPendingState : public virtual Object
{
public:
    /// Lost when the game ends.
    std::optional<LogoutNotificationDTO> pending;
};

foundation::SystemBuilder LogoutNotificationSystemBuilder();

} // namespace fizzmere::accounts

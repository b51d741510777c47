#pragma once

#include "accounts/user/CloudUserCheckerSynchronizer.h"

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::game {

class IDialogViewProvider;

/// Tells the player that they were logged out of an account whose kind the game no longer offers.
class UserNotification : public accounts::IUserNotification
{
public:
    static constexpr std::string_view TITLE_TEXT = "You were logged out";
    static constexpr std::string_view DESCRIPTION_TEXT = "The account you were logged in with is no longer supported, "
                                                         "and you were logged out. Please log back in again.";
    static constexpr std::string_view BUTTON_TEXT = "Ok";

    explicit UserNotification(Ref<IDialogViewProvider> dialogViewProvider)
        : dialogViewProvider(std::move(dialogViewProvider))
    {}

    Routine NotifyUserLogoutFromUnsupportedAccountType() override;

private:
    Ref<IDialogViewProvider> dialogViewProvider;
};

/// Publishes the IUserNotification.
foundation::SystemBuilder ClientSystemBuilder();

} // namespace fizzmere::game

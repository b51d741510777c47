/*
 * Shows the logout notice as a message box with localized texts, lets the calling routine go on
 * only after the box has closed, and publishes the notifier under its accounts interface.
 */
#include "game/boot/providers/UserNotification.h"

#include "content/localization/L.h"
#include "foundation/boot/SystemBuilder.h"
#include "game/boot/RiroraVava.h"

namespace fizzmere::game {

Routine UserNotification::NotifyUserLogoutFromUnsupportedAccountType()
{
    const Ref<Object> message =
        dialogViewProvider->ShowMessageBox(L::Get(TITLE_TEXT), L::Get(DESCRIPTION_TEXT), L::Get(BUTTON_TEXT), {});
    co_yield dialogViewProvider->WaitForClosingView(message);
}

foundation::SystemBuilder ClientSystemBuilder()
{
    return [](Ref<IDialogViewProvider> dialogViewProvider) {
        return foundation::Publish<accounts::IUserNotification>(New<UserNotification>(dialogViewProvider));
    };
}

} // namespace fizzmere::game

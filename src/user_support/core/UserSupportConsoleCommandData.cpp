/*
 * Fills the static slots through which the console reaches the support objects. All four are
 * replaced together, so a second call overwrites the first and a null argument empties its slot.
 */
#include "user_support/core/UserSupportConsoleCommandData.h"

#include "user_support/ui/UIViewController.h"

namespace fizzmere::user_support {

void UserSupportConsoleCommandData::SetUserSupportSystem(
    Ref<UserSupportSystem> system, Ref<UserSupportSynchronizer> synchronizer,
    Ref<IUserSupportViewControllerFactory> supportViewControllerFactory,
    Ref<IAvailableMessagesViewControllerFactory> availableMessagesFactory)
{
    systemFacade = std::move(system);
    userSupportSynchronizer = std::move(synchronizer);
    userSupportViewControllerFactoryFacade = std::move(supportViewControllerFactory);
    availableMessagesViewControllerFactoryFacade = std::move(availableMessagesFactory);
}

} // namespace fizzmere::user_support

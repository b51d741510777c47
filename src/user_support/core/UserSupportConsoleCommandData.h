/*
 * Gives console code static access to four support objects without passing them to it. One call
 * sets them all; until then each reference is empty, so a reader has to check before use.
 */
#pragma once

#include "core/object/Ref.h"

namespace fizzmere::user_support {

class IAvailableMessagesViewControllerFactory;
class IUserSupportViewControllerFactory;
class UserSupportSynchronizer;
class UserSupportSystem;

/// Where the developer console finds the support objects. The support builder fills it once.
class UserSupportConsoleCommandData
{
public:
    static void SetUserSupportSystem(Ref<UserSupportSystem> system, Ref<UserSupportSynchronizer> synchronizer,
                                     Ref<IUserSupportViewControllerFactory> supportViewControllerFactory,
                                     Ref<IAvailableMessagesViewControllerFactory> availableMessagesFactory);

    // Being inline, each field is one object shared by all files that include this header.
    static inline Ref<UserSupportSystem> systemFacade;
    static inline Ref<UserSupportSynchronizer> userSupportSynchronizer;
    static inline Ref<IUserSupportViewControllerFactory> userSupportViewControllerFactoryFacade;
    static inline Ref<IAvailableMessagesViewControllerFactory> availableMessagesViewControllerFactoryFacade;
};

} // namespace fizzmere::user_support

#pragma once

#include "core/object/Ref.h"

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::user_support {

class ICloudRequestFactory;
class IConversations;
class IUnreadMessages;
class IUser;
class IUserSupportDisplayers;

/// What the rest of the game uses of the support inbox; the builder publishes each of the five as well.
class UserSupportSystem : public Object
{
public:
    UserSupportSystem(Ref<IConversations> conversations, Ref<ICloudRequestFactory> requestFactory,
                      Ref<IUserSupportDisplayers> userSupportDisplayers, Ref<IUser> user,
                      Ref<IUnreadMessages> unreadMessages);

    Ref<IConversations> conversations;
    Ref<ICloudRequestFactory> requestFactory;
    Ref<IUser> user;
    Ref<IUnreadMessages> unreadMessages;
    Ref<IUserSupportDisplayers> userSupportDisplayers;
};

/// Creates and wires every object of the support inbox, once per run.
foundation::SystemBuilder UserSupportSystemBuilder();

} // namespace fizzmere::user_support

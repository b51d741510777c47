#include "user_support/core/UnreadMessages.h"

namespace fizzmere::user_support {

void UnreadMessages::SetNewMessagesAvailable(std::vector<Ref<Message>> newMessages)
{
    messages = std::move(newMessages);
    // A copy, since a subscriber may replace the list while it is being raised.
    const std::vector<Ref<Message>> raised = messages;
    NewMessagesAvailable.Raise(raised);
}

} // namespace fizzmere::user_support

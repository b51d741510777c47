/*
 * Answers filtered views of one list of messages, each in list order: the unread messages, the
 * player's own messages and the gifts not yet claimed.
 */
#include "user_support/core/Conversation.h"

namespace fizzmere::user_support {

const std::vector<Ref<Message>>& Conversation::GetUnreadMessages()
{
    // An unset optional means that nobody has asked yet, while a set but empty list means that
    // nothing was unread, so that answer is not worked out again.
    if (!unreadCache)
    {
        unreadCache.emplace();
        std::ranges::copy_if(messages, std::back_inserter(*unreadCache),
                             [](const Ref<Message>& message) { return !message->IsRead(); });
    }
    return *unreadCache;
}

std::vector<Ref<Message>> Conversation::GetMessagesFromUser() const
{
    std::vector<Ref<Message>> fromUser;
    std::ranges::copy_if(messages, std::back_inserter(fromUser),
                         [](const Ref<Message>& message) { return message->Sender == MessageSender::USER; });
    return fromUser;
}

std::vector<Attachment> Conversation::GetUnclaimedAttachments() const
{
    // Collects copies, so a change to an entry here does not reach the message it came from.
    std::vector<Attachment> unclaimed;
    for (const Ref<Message>& message : messages)
        std::ranges::copy(message->GetUnclaimedAttachments(), std::back_inserter(unclaimed));
    return unclaimed;
}

} // namespace fizzmere::user_support

/*
 * Filters the shared unread list by message context, caching nothing between calls. One query
 * collects the matches, while the other two stop at the first message that settles the answer.
 * Asking with std::nullopt selects the messages that have no context, not all messages.
 */
#include "user_support/core/SupportQueries.h"

#include "user_support/core/UnreadMessages.h"

#include <algorithm>

namespace fizzmere::user_support {

ContextMessagesQuery::ContextMessagesQuery(Ref<IUnreadMessages> unreadMessages)
    : unreadMessages(std::move(unreadMessages))
{}

std::vector<Ref<Message>> ContextMessagesQuery::GetMessagesWithContext(const std::optional<std::string>& context) const
{
    // A separate vector of references to the same messages, so it stays usable after the unread
    // list is replaced.
    std::vector<Ref<Message>> found;
    for (const Ref<Message>& message : unreadMessages->GetNewMessagesAvailableOnServer())
        if (message->Context == context)
            found.push_back(message);
    return found;
}

HasContextMessageQuery::HasContextMessageQuery(Ref<IUnreadMessages> unreadMessages)
    : unreadMessages(std::move(unreadMessages))
{}

bool HasContextMessageQuery::HasMessageWithContext(const std::optional<std::string>& context) const
{
    return std::ranges::any_of(unreadMessages->GetNewMessagesAvailableOnServer(),
                               [&](const Ref<Message>& message) { return message->Context == context; });
}

HasMessageWithDifferentContextQuery::HasMessageWithDifferentContextQuery(Ref<IUnreadMessages> unreadMessages)
    : unreadMessages(std::move(unreadMessages))
{}

bool HasMessageWithDifferentContextQuery::HasMessageWithDifferentContext(
    const std::optional<std::string>& context) const
{
    // Not the opposite of HasMessageWithContext: with contexts "a" and "b" waiting, asking for "a"
    // gives true from both, and an empty list gives false from both.
    return std::ranges::any_of(unreadMessages->GetNewMessagesAvailableOnServer(),
                               [&](const Ref<Message>& message) { return message->Context != context; });
}

} // namespace fizzmere::user_support

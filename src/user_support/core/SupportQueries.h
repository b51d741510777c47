#pragma once

#include "core/object/Ref.h"

#include <optional>
#include <string>
#include <vector>

// Questions about the support messages that wait unread.

namespace fizzmere::user_support {

class IUnreadMessages;
class Message;

// Each reads the backend's unread list at every call. Two absent contexts are equal; an absent one differs from any
// text.

class ContextMessagesQuery : public virtual Object
{
public:
    explicit ContextMessagesQuery(Ref<IUnreadMessages> unreadMessages);

    /// In list order.
    std::vector<Ref<Message>> GetMessagesWithContext(const std::optional<std::string>& context) const;

private:
    Ref<IUnreadMessages> unreadMessages;
};

class HasContextMessageQuery : public virtual Object
{
public:
    explicit HasContextMessageQuery(Ref<IUnreadMessages> unreadMessages);

    bool HasMessageWithContext(const std::optional<std::string>& context) const;

private:
    Ref<IUnreadMessages> unreadMessages;
};

class HasMessageWithDifferentContextQuery : public virtual Object
{
public:
    explicit HasMessageWithDifferentContextQuery(Ref<IUnreadMessages> unreadMessages);

    bool HasMessageWithDifferentContext(const std::optional<std::string>& context) const;

private:
    Ref<IUnreadMessages> unreadMessages;
};

} // namespace fizzmere::user_support

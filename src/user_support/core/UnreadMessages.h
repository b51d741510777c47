#pragma once

#include "core/object/Event.h"
#include "user_support/core/Message.h"

#include <vector>

namespace fizzmere::user_support {

/// The unread support messages that the backend reports; their number is the badge count.
class IUnreadMessages : public virtual Object
{
public:
    /// At every SetNewMessagesAvailable, with the new list.
    Event<const std::vector<Ref<Message>>&> NewMessagesAvailable;

    virtual int GetNumberOfUnreadMessagesAvailableOnServer() = 0;
    virtual const std::vector<Ref<Message>>& GetNewMessagesAvailableOnServer() = 0;
    /// Replaces the list, then raises NewMessagesAvailable.
    virtual void SetNewMessagesAvailable(std::vector<Ref<Message>> messages) = 0;
};

class UnreadMessages : public IUnreadMessages
{
public:
    int GetNumberOfUnreadMessagesAvailableOnServer() override { return static_cast<int>(messages.size()); }
    const std::vector<Ref<Message>>& GetNewMessagesAvailableOnServer() override { return messages; }
    void SetNewMessagesAvailable(std::vector<Ref<Message>> newMessages) override;

private:
    std::vector<Ref<Message>> messages;
};

/// Holds nothing; stands in where a view exists before the support services.
class NullUnreadMessages : public IUnreadMessages
{
public:
    int GetNumberOfUnreadMessagesAvailableOnServer() override { return 0; }
    const std::vector<Ref<Message>>& GetNewMessagesAvailableOnServer() override { return none; }
    void SetNewMessagesAvailable(std::vector<Ref<Message>>) override {}

private:
    std::vector<Ref<Message>> none;
};

} // namespace fizzmere::user_support

#pragma once

#include "user_support/core/Message.h"

#include <optional>
#include <vector>

// The player's conversation with support: its messages, the unread ones and their gifts.

namespace fizzmere::user_support {

class IConversation : public virtual Object
{
public:
    virtual const std::vector<Ref<Message>>& GetMessages() const = 0;
    virtual void SetMessages(std::vector<Ref<Message>> messages) = 0;
    /// The messages that were unread when first asked, kept for later calls on the same conversation.
    virtual const std::vector<Ref<Message>>& GetUnreadMessages() = 0;
    virtual std::vector<Ref<Message>> GetMessagesFromUser() const = 0;
    virtual std::vector<Attachment> GetUnclaimedAttachments() const = 0;
};

class Conversation : public IConversation
{
public:
    Conversation() = default;
    explicit Conversation(std::vector<Ref<Message>> messages) : messages(std::move(messages)) {}

    const std::vector<Ref<Message>>& GetMessages() const override { return messages; }
    void SetMessages(std::vector<Ref<Message>> value) override { messages = std::move(value); }
    const std::vector<Ref<Message>>& GetUnreadMessages() override;
    std::vector<Ref<Message>> GetMessagesFromUser() const override;
    std::vector<Attachment> GetUnclaimedAttachments() const override;

private:
    std::vector<Ref<Message>> messages;
    std::optional<std::vector<Ref<Message>>> unreadCache;
};

} // namespace fizzmere::user_support

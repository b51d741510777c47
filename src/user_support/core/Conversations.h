#pragma once

#include "core/object/Event.h"
#include "user_support/core/AttachmentData.h"
#include "user_support/core/Conversation.h"

#include <functional>
#include <vector>

namespace fizzmere::user_support {

/// The game's side of claimed gifts.
class IAttachmentsListener : public virtual Object
{
public:
    /// Grants and presents the items, then calls `claimedCelebrationCompleteCallback` once the presentation is over.
    virtual void AttachmentClaimed(std::vector<AttachmentItem> items,
                                   std::function<void()> claimedCelebrationCompleteCallback) = 0;
    /// Switches ads off for the player.
    virtual void AdsOffClaimed() = 0;
};

/// The kinds of gift the client accepts.
class ISupportedAttachments : public virtual Object
{
public:
    /// The GameEnum of every definition, in list order.
    virtual std::vector<std::string> GetSupportedAttachments() = 0;
    virtual const std::vector<AttachmentData>& GetAttachmentData() = 0;
};

/// "AdsOff" first, then the game's own kinds in their order.
class DefaultSupportedAttachments : public ISupportedAttachments
{
public:
    DefaultSupportedAttachments();
    explicit DefaultSupportedAttachments(const Ref<ISupportedAttachments>& gameAttachments);

    std::vector<std::string> GetSupportedAttachments() override;
    const std::vector<AttachmentData>& GetAttachmentData() override { return attachmentData; }

private:
    std::vector<AttachmentData> attachmentData;
};

/// The loaded conversations.
class IConversations : public virtual Object
{
public:
    /// After every Set.
    Event<> Loaded;
    /// Once per loaded message that holds an unclaimed "AdsOff", before Loaded.
    Event<const Ref<Message>&> AdsOffClaimed;
    /// The game has finished presenting claimed gifts.
    Event<> AttachmentsClaimed;

    /// The first conversation; an empty one, not stored, while none is loaded.
    virtual Ref<IConversation> GetConversation() = 0;
    /// Replaces the list, claims "AdsOff", keeps only the gifts the player can see, then raises Loaded.
    virtual void Set(std::vector<Ref<Conversation>> conversations) = 0;
    /// Hands the items to the game, also when there are none.
    virtual void NotifyClaimed(std::vector<AttachmentItem> items) = 0;
    virtual const std::vector<Ref<Conversation>>& GetEntries() = 0;
    /// The unread messages of the first conversation, in order.
    virtual std::vector<Ref<Message>> GetUnreadConversationMessages() = 0;
    virtual bool IsAttachmentSupported(const Attachment& attachment) = 0;
    virtual bool IsAttachmentRenderable(const Attachment& attachment) = 0;
    virtual bool HasPendingBackup() = 0;
    /// The latest message of the first conversation whose backup is pending, or none.
    virtual Ref<Message> GetPendingBackup() = 0;
};

class Conversations : public IConversations
{
public:
    Conversations(Ref<IAttachmentsListener> attachmentsListener, Ref<ISupportedAttachments> supportedAttachments);

    Ref<IConversation> GetConversation() override;
    void Set(std::vector<Ref<Conversation>> conversations) override;
    void NotifyClaimed(std::vector<AttachmentItem> items) override;
    const std::vector<Ref<Conversation>>& GetEntries() override { return conversations; }
    std::vector<Ref<Message>> GetUnreadConversationMessages() override;
    bool IsAttachmentSupported(const Attachment& attachment) override;
    bool IsAttachmentRenderable(const Attachment& attachment) override;
    bool HasPendingBackup() override;
    Ref<Message> GetPendingBackup() override;

private:
    void ClaimAdsOff();
    void FilterAttachments();

    Ref<IAttachmentsListener> attachmentsListener;
    Ref<ISupportedAttachments> supportedAttachments;
    std::vector<Ref<Conversation>> conversations;
};

/// Holds nothing; stands in where a view exists before the support services.
class NullConversations : public IConversations
{
public:
    Ref<IConversation> GetConversation() override;
    void Set(std::vector<Ref<Conversation>>) override {}
    void NotifyClaimed(std::vector<AttachmentItem>) override {}
    const std::vector<Ref<Conversation>>& GetEntries() override;
    std::vector<Ref<Message>> GetUnreadConversationMessages() override { return {}; }
    bool IsAttachmentSupported(const Attachment&) override { return false; }
    bool IsAttachmentRenderable(const Attachment&) override { return false; }
    bool HasPendingBackup() override { return false; }
    Ref<Message> GetPendingBackup() override { return nullptr; }

private:
    std::vector<Ref<Conversation>> none;
};

} // namespace fizzmere::user_support

/*
 * Holds the loaded conversations and passes on to the game what they grant. Set is the centre: it
 * stores the list, reports unclaimed "AdsOff" gifts, strips the gifts that the player cannot see,
 * and only then announces the load. The message queries look at the first conversation alone and
 * come back empty while there is none. Claimed items go out through the listener, whose callback
 * returns as an AttachmentsClaimed event.
 */
#include "user_support/core/Conversations.h"

namespace fizzmere::user_support {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::ranges::find(names, name) != names.end();
}

AttachmentData AdsOffAttachment()
{
    AttachmentData adsOff;
    adsOff.GameEnum = Attachment::ADS_OFF;
    adsOff.MaxAmount = 1;
    adsOff.Type = AttachmentData::DisplayType::boolean;
    adsOff.Name = "Ads off";
    adsOff.Description = "Set the user to be a paying user, and thus the game stops displaying ads.";
    return adsOff;
}

} // namespace

DefaultSupportedAttachments::DefaultSupportedAttachments() : attachmentData{AdsOffAttachment()} {}

DefaultSupportedAttachments::DefaultSupportedAttachments(const Ref<ISupportedAttachments>& gameAttachments)
    : DefaultSupportedAttachments()
{
    // The delegated constructor has already put "AdsOff" in place, so the game's kinds land behind
    // it: two of them make a list of three.
    std::ranges::copy(gameAttachments->GetAttachmentData(), std::back_inserter(attachmentData));
}

std::vector<std::string> DefaultSupportedAttachments::GetSupportedAttachments()
{
    std::vector<std::string> names;
    for (const AttachmentData& data : attachmentData)
        names.push_back(data.GameEnum.value_or(""));
    return names;
}

Conversations::Conversations(Ref<IAttachmentsListener> attachmentsListener,
                             Ref<ISupportedAttachments> supportedAttachments)
    : attachmentsListener(std::move(attachmentsListener)), supportedAttachments(std::move(supportedAttachments))
{}

Ref<IConversation> Conversations::GetConversation()
{
    if (conversations.empty())
        return New<Conversation>();
    return conversations.front();
}

void Conversations::Set(std::vector<Ref<Conversation>> value)
{
    conversations = std::move(value);
    // Must run before the filter: "AdsOff" is a non-renderable name, so FilterAttachments removes
    // it and no message would report it any more.
    ClaimAdsOff();
    FilterAttachments();
    Loaded.Raise();
}

void Conversations::ClaimAdsOff()
{
    if (conversations.empty())
        return;
    // A copy, since a subscriber may load the conversation anew.
    const std::vector<Ref<Message>> messages = conversations.front()->GetMessages();
    for (const Ref<Message>& message : messages)
    {
        if (!message->HasUnclaimedAdsOff())
            continue;
        // Runs once per message, not once per load: two messages that each hold an unclaimed
        // "AdsOff" notify the listener twice. A message whose gift is already claimed was skipped
        // above.
        attachmentsListener->AdsOffClaimed();
        AdsOffClaimed.Raise(message);
    }
}

void Conversations::FilterAttachments()
{
    if (conversations.empty())
        return;
    for (const Ref<Message>& message : conversations.front()->GetMessages())
    {
        std::vector<Attachment> kept;
        // A gift has to pass both tests. "AdsOff" can be a supported kind and still drop out as
        // non-renderable, while a kind unknown to the client fails the first test.
        std::ranges::copy_if(message->Attachments, std::back_inserter(kept), [&](const Attachment& attachment) {
            return IsAttachmentSupported(attachment) && IsAttachmentRenderable(attachment);
        });
        // This changes the shared message itself, so later reads, such as the conversation's
        // GetUnclaimedAttachments, see only the gifts that were kept.
        message->Attachments = std::move(kept);
    }
}

void Conversations::NotifyClaimed(std::vector<AttachmentItem> items)
{
    // The game may call back long after this call has returned. The weak reference keeps the
    // callback from prolonging the model's life, and once the model is gone the callback does
    // nothing.
    attachmentsListener->AttachmentClaimed(std::move(items), [self = Weak<Conversations>(Ref(this))] {
        if (const Ref<Conversations> conversations = self.Lock())
            conversations->AttachmentsClaimed.Raise();
    });
}

std::vector<Ref<Message>> Conversations::GetUnreadConversationMessages()
{
    std::vector<Ref<Message>> unread;
    if (conversations.empty())
        return unread;
    // Filters anew on each call, so a message marked read since the last call no longer appears.
    std::ranges::copy_if(conversations.front()->GetMessages(), std::back_inserter(unread),
                         [](const Ref<Message>& message) { return !message->IsRead(); });
    return unread;
}

bool Conversations::IsAttachmentSupported(const Attachment& attachment)
{
    return Contains(supportedAttachments->GetSupportedAttachments(), attachment.Name);
}

bool Conversations::IsAttachmentRenderable(const Attachment& attachment)
{
    return !Contains(Attachment::GetNonRenderableNames(), attachment.Name);
}

bool Conversations::HasPendingBackup()
{
    return GetPendingBackup() != nullptr;
}

Ref<Message> Conversations::GetPendingBackup()
{
    if (conversations.empty())
        return nullptr;
    const std::vector<Ref<Message>>& messages = conversations.front()->GetMessages();
    // Walks from the back, so the last match in the list wins: with pending backups at indexes 1
    // and 4, the message at 4 is returned.
    for (auto message = messages.rbegin(); message != messages.rend(); ++message)
        if ((*message)->HasPendingBackup())
            return *message;
    return nullptr;
}

Ref<IConversation> NullConversations::GetConversation()
{
    // Each call makes a new object, so messages set on one are not seen by the next caller.
    return New<Conversation>();
}

const std::vector<Ref<Conversation>>& NullConversations::GetEntries()
{
    return none;
}

} // namespace fizzmere::user_support

#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "user_support/core/SubmitMessageData.h"

#include <string>

namespace fizzmere::user_support {

class ICloudRequestFactory;
class ICloudRequestsSequence;
class IConversations;
class IMessageMetaData;
class IUnreadMessages;
class IUser;
class Message;

/// What the player does with the conversation, each as a fixed sequence of requests. Run the routines on a fiber.
class IConversationRequests : public virtual Object
{
public:
    /// Once per sequence that had a failed request, after the whole sequence has run.
    Event<const Ref<ICloudRequestsSequence>&> RequestsFailed;

    /// get-all.
    virtual Routine LoadMessages() = 0;
    /// With the player's name and no context or files.
    virtual Routine SubmitMessage(std::string message) = 0;
    /// submit, then get-all.
    virtual Routine SubmitMessage(SubmitMessageData data) = 0;
    /// set-conversation-read, then check-unread.
    virtual Routine SetRead() = 0;
    /// claim-all-attachments, then get-all.
    virtual Routine Claim() = 0;
    /// dismiss-backup, then get-all.
    virtual Routine BackupDismissed(Ref<Message> message) = 0;
};

/// Also claims an "AdsOff" gift on the backend as soon as the model reports it.
class ConversationRequests : public IConversationRequests
{
public:
    ConversationRequests(Ref<ICloudRequestFactory> requestFactory, Ref<IConversations> conversations, Ref<IUser> user,
                         Ref<IUnreadMessages> unreadMessages, Ref<IMessageMetaData> messageMetaData);

    Routine LoadMessages() override;
    Routine SubmitMessage(std::string message) override;
    Routine SubmitMessage(SubmitMessageData data) override;
    Routine SetRead() override;
    Routine Claim() override;
    Routine BackupDismissed(Ref<Message> message) override;

private:
    void ClaimAdsOff(const Ref<Message>& message);
    Routine Run(Ref<ICloudRequestsSequence> sequence);

    Ref<ICloudRequestFactory> requestFactory;
    Ref<IConversations> conversations;
    Ref<IUser> user;
    Ref<IUnreadMessages> unreadMessages;
    Ref<IMessageMetaData> messageMetaData;
};

} // namespace fizzmere::user_support

/*
 * Turns the player's actions into short sequences of backend requests. The routines create their
 * requests through the factory, fill in the fields and pass the sequence to Run, which waits for
 * its end and reports failures in one event. After a submit, a claim or a dismissed backup, a
 * loading request follows, so that the model takes over the backend's new state. Claiming "AdsOff"
 * takes another path: it starts from an event of the model, not from a caller's routine.
 */
#include "user_support/core/ConversationRequests.h"

#include "core/json/JsonTree.h"
#include "foundation/fibers/FiberCtrl.h"
#include "user_support/core/CloudRequestsSequence.h"
#include "user_support/core/Conversations.h"
#include "user_support/core/MessageMetaData.h"
#include "user_support/core/UnreadMessages.h"
#include "user_support/core/User.h"

namespace fizzmere::user_support {

ConversationRequests::ConversationRequests(Ref<ICloudRequestFactory> requestFactory, Ref<IConversations> conversations,
                                           Ref<IUser> user, Ref<IUnreadMessages> unreadMessages,
                                           Ref<IMessageMetaData> messageMetaData)
    : requestFactory(std::move(requestFactory)),
      conversations(std::move(conversations)),
      user(std::move(user)),
      unreadMessages(std::move(unreadMessages)),
      messageMetaData(std::move(messageMetaData))
{
    // Conversations raises this event from within Set, so the claim starts while a freshly loaded
    // conversation is still being processed.
    this->conversations->AdsOffClaimed.Subscribe(this, &ConversationRequests::ClaimAdsOff);
}

Routine ConversationRequests::LoadMessages()
{
    co_yield Run(
        New<CloudRequestsSequence>(std::vector<Ref<ICloudRequest>>{requestFactory->Create<GetAllCloudRequest>()}));
}

Routine ConversationRequests::SubmitMessage(std::string message)
{
    SubmitMessageData data;
    data.Message = std::move(message);
    data.Name = user->GetName();
    data.Email = user->GetEmail();
    co_yield SubmitMessage(std::move(data));
}

Routine ConversationRequests::SubmitMessage(SubmitMessageData data)
{
    const auto submit = requestFactory->Create<SubmitCloudRequest>();
    submit->MessageData = std::move(data);
    submit->MessageMetaData = messageMetaData->CreateMetaData();
    // A failed request does not stop the sequence, so the conversation is loaded again even when
    // the submit did not succeed.
    co_yield Run(New<CloudRequestsSequence>(
        std::vector<Ref<ICloudRequest>>{submit, requestFactory->Create<GetAllCloudRequest>()}));
}

Routine ConversationRequests::SetRead()
{
    const auto checkUnread = requestFactory->Create<CheckUnreadCloudRequest>();
    checkUnread->UnreadMessages = unreadMessages;
    // The order matters: the unread list is asked for after the request that marks the
    // conversation read, otherwise it could still name messages the player has just seen.
    co_yield Run(New<CloudRequestsSequence>(
        std::vector<Ref<ICloudRequest>>{requestFactory->Create<SetReadCloudRequest>(), checkUnread}));
}

Routine ConversationRequests::Claim()
{
    co_yield Run(New<CloudRequestsSequence>(std::vector<Ref<ICloudRequest>>{
        requestFactory->Create<ClaimCloudRequest>(), requestFactory->Create<GetAllCloudRequest>()}));
}

Routine ConversationRequests::BackupDismissed(Ref<Message> message)
{
    const auto dismiss = requestFactory->Create<DismissBackupCloudRequest>();
    dismiss->Message = std::move(message);
    co_yield Run(New<CloudRequestsSequence>(
        std::vector<Ref<ICloudRequest>>{dismiss, requestFactory->Create<GetAllCloudRequest>()}));
}

void ConversationRequests::ClaimAdsOff(const Ref<Message>& message)
{
    const auto claim = requestFactory->Create<ClaimMessageAttachmentsCloudRequest>();
    claim->Message = message;
    claim->AttachmentNames = {Attachment::ADS_OFF};
    // An event handler cannot wait as a routine does, so the sequence is handed to the fiber pool.
    // No load follows the claim: a load raises this event again for a gift still reported as
    // unclaimed, and the two could keep starting each other.
    FiberCtrl::Pool().Run(Run(New<CloudRequestsSequence>(std::vector<Ref<ICloudRequest>>{claim})));
}

Routine ConversationRequests::Run(Ref<ICloudRequestsSequence> sequence)
{
    co_yield sequence->Execute();
    // The list grows while the sequence runs, so it is read only after the wait.
    if (!sequence->InvalidRequests().empty())
        RequestsFailed.Raise(sequence);
}

} // namespace fizzmere::user_support

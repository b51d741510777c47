/*
 * Carries out the player support's calls to the cloud. An Execute routine builds a typed cloud
 * request from the object's fields and yields to Send, which waits for the answer and leaves the
 * outcome in `response`. Routines that need the result stop there on failure; otherwise they read
 * it from the cloud request and pass it to the conversations, to UnreadMessages or into their own
 * fields. Message lists are converted on a worker thread first. CloudRequestFactory makes these
 * objects from a type, and AttachmentsConverter turns claimed gifts into items that can be shown.
 */
#include "user_support/core/CloudRequests.h"

#include "cloud/api/RequestFactory.h"
#include "cloud/records/EmptyRecords.h"
#include "cloud/records/UserSupportRecords.h"
#include "core/Error.h"
#include "core/json/JsonTree.h"
#include "core/types/TypeRegistry.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/tools/ThreadEnumerator.h"
#include "user_support/core/Conversations.h"
#include "user_support/core/UnreadMessages.h"

namespace fizzmere::user_support {

using cloud::RequestPriority;

namespace {

/// Goes through the generic JSON form, so that exactly the keys that the messages share with the wire carry over.
template <class DTO>
Routine ConvertOnWorker(std::vector<DTO> dtos, Ref<EnumeratorResult<std::vector<Ref<Message>>>> converted)
{
    // The job owns the DTOs and shares the holder, so it needs nothing from this routine's frame.
    // The holder has its value once the caller's co_yield on this routine is over; reading it
    // earlier would race with the worker.
    co_yield New<runtime::ThreadEnumerator>()->Run([dtos = std::move(dtos), converted] {
        converted->value = DecodeMessages(AsJsonList(runtime::JsonSerializer::SerializeProperty(dtos)));
    });
}

} // namespace

// Keeps the outcome and the error info but not the result, which is why the routines go back to
// the cloud request for their data.
CloudResponse::CloudResponse(const cloud::ICloudResponse& response)
    : wasSuccessful(response.WasSuccessful()), errorInfo(response.GetErrorInfo())
{}

CloudRequest::CloudRequest(Ref<IConversations> conversations, Ref<cloud::IRequestFactory> requestFactory)
    : requestFactory(std::move(requestFactory)), conversations(std::move(conversations))
{}

// Sets `response` in either case: a missing answer becomes a failure with a message. After
// yielding to this, a caller can therefore read `response` without a null check, and a success
// means that the request does have an answer.
template <class Request>
Routine CloudRequest::Send(Ref<Request> request)
{
    co_yield request->Execute();
    const auto answer = request->GetResponse();
    response = answer ? New<CloudResponse>(*answer) : New<CloudResponse>(false, "The request got no response.");
}

Routine GetAllCloudRequest::Execute()
{
    const auto request = requestFactory->CreateUserSupportConversationsGetAllRequest({}, RequestPriority::Default);
    co_yield Send(request);
    // A failure leaves the conversations as they were; the caller learns of it from `response`.
    if (!response->WasSuccessful())
        co_return;
    const auto cloudResponse = request->GetResponse();

    const auto converted = New<EnumeratorResult<std::vector<Ref<Message>>>>();
    // An answer without a message list counts as an empty one, so the conversations are still set,
    // with no messages in them.
    co_yield ConvertOnWorker(cloudResponse->GetResult().messages.value_or(std::vector<cloud::UserSupportMessageDTO>()),
                             converted);
    // The messages arrive as one flat list and become a single conversation.
    conversations->Set({New<Conversation>(std::move(converted->value))});
}

Routine CheckUnreadCloudRequest::Execute()
{
    const auto request = requestFactory->CreateUserSupportConversationCheckUnreadRequest({}, RequestPriority::Default);
    co_yield Send(request);
    if (!response->WasSuccessful())
        co_return;
    const auto cloudResponse = request->GetResponse();

    const auto converted = New<EnumeratorResult<std::vector<Ref<Message>>>>();
    // These DTOs are of another type than those of GetAllCloudRequest, hence the template; both
    // end up as the same Message objects.
    co_yield ConvertOnWorker(
        cloudResponse->GetResult().messages.value_or(std::vector<cloud::UserSupportVelmoraMessageDTO>()), converted);
    // The conversations are left alone here. UnreadMessages must be set by the time this line
    // runs, as it is used without a check.
    UnreadMessages->SetNewMessagesAvailable(std::move(converted->value));
}

Routine SubmitCloudRequest::Execute()
{
    cloud::UserSupportMessageCreateDTO message;
    message.body = MessageData.Message;
    message.senderEmail = MessageData.Email;
    message.senderName = MessageData.Name;
    message.context = MessageData.Context;
    // Gives the optional a list even when there are no files, so the message carries an empty list
    // instead of none.
    message.fileAttachments.emplace();
    for (const UploadedFile& file : MessageData.Files)
        message.fileAttachments->push_back({.url = file.Url, .fileType = file.FileType, .fileName = file.FileName});
    message.meta = MessageMetaData;

    const auto request =
        requestFactory->CreateUserSupportConversationsSubmitRequest({.message = message}, RequestPriority::Default);
    co_yield Send(request);
}

// Names no message and does not touch the local conversations; the outcome is left in `response`.
Routine SetReadCloudRequest::Execute()
{
    const auto request = requestFactory->CreateUserSupportConversationsSetConversationsReadRequest(
        {.read = true}, RequestPriority::Default);
    co_yield Send(request);
}

Routine ClaimCloudRequest::Execute()
{
    const auto request =
        requestFactory->CreateUserSupportConversationsClaimAllAttachmentsRequest({}, RequestPriority::Default);
    co_yield Send(request);
    if (!response->WasSuccessful())
        co_return;
    const auto cloudResponse = request->GetResponse();
    // The conversations are notified even when nothing was claimed or the filter removed
    // everything, so listeners must cope with an empty list.
    conversations->NotifyClaimed(AttachmentsConverter::ConvertToFilteredAttachmentItems(
        cloudResponse->GetResult().claimedAttachments.value_or(std::vector<cloud::UserSupportAttachmentDTO>()),
        *conversations));
}

// Claims from one message. Unlike ClaimCloudRequest it notifies nobody: the caller reads
// claimedAttachments and claimedAdsOff afterwards, and both keep their former values on failure.
Routine ClaimMessageAttachmentsCloudRequest::Execute()
{
    // Without a Message the id is left out of the request instead of being sent as an empty one.
    const auto request = requestFactory->CreateUserSupportConversationsClaimAttachmentsRequest(
        {.messageId = Message ? std::optional(Message->Id) : std::nullopt, .attachmentNames = AttachmentNames},
        RequestPriority::Default);
    co_yield Send(request);
    if (!response->WasSuccessful())
        co_return;
    const std::vector<cloud::UserSupportAttachmentDTO> claimed =
        request->GetResponse()->GetResult().claimedAttachments.value_or(std::vector<cloud::UserSupportAttachmentDTO>());
    claimedAttachments = AttachmentsConverter::ConvertToFilteredAttachmentItems(claimed, *conversations);
    // Looks through the raw answer, because the filter above drops attachments that the
    // conversations do not support or render. The entry has to be marked as claimed, and one
    // without a name does not match.
    claimedAdsOff = std::ranges::any_of(claimed, [](const cloud::UserSupportAttachmentDTO& attachment) {
        return attachment.claimed && attachment.name == Attachment::ADS_OFF;
    });
}

Routine ApplyBackupCloudRequest::Execute()
{
    const auto request = requestFactory->CreateUserSupportConversationsApplyBackupRequest(
        {.messageId = Message ? std::optional(Message->Id) : std::nullopt}, RequestPriority::Default);
    co_yield Send(request);
}

Routine DismissBackupCloudRequest::Execute()
{
    const auto request = requestFactory->CreateUserSupportConversationsDismissBackupRequest(
        {.messageId = Message ? std::optional(Message->Id) : std::nullopt}, RequestPriority::Default);
    co_yield Send(request);
}

Routine UploadParametersRequest::Execute()
{
    const auto request =
        requestFactory->CreateUserSupportConversationsGeneratePartialUploadRequestRequest({}, RequestPriority::Default);
    co_yield Send(request);
    if (!response->WasSuccessful())
        co_return;
    const auto cloudResponse = request->GetResponse();

    // Absent parts become empty ones at each level, so a successful answer without a result still
    // sets `parameters`, with an empty PostUrl. Whoever uploads has to look at the URL and not
    // just at the success.
    const cloud::ImageUploadParameters result =
        cloudResponse->GetResult().result.value_or(cloud::ImageUploadParameters());
    const cloud::PartialRequestDTO form = result.partialRequest.value_or(cloud::PartialRequestDTO());
    ImageUploadParameters uploadParameters;
    uploadParameters.PostUrl = result.postUrl.value_or("");
    uploadParameters.PartialRequest = {.AWSAccessKeyId = form.awsAccessKeyId,
                                       .Policy = form.policy,
                                       .Signature = form.signature,
                                       .Acl = form.acl,
                                       .CacheControl = form.cacheControl,
                                       .Key = form.key};
    // Assigned last and in one piece, so `parameters` stays untouched while the request runs and
    // when it fails.
    parameters = std::move(uploadParameters);
}

CloudRequestFactory::CloudRequestFactory(Ref<IConversations> conversations, Ref<cloud::IRequestFactory> requestFactory)
    : conversations(std::move(conversations)), requestFactory(std::move(requestFactory))
{}

// Finds the maker whose type is exactly `kind`. A derived type does not match its base's entry, so
// SubmitCloudRequestWithContext has its own, and an unlisted type throws. A new request needs a
// line here and one in RegisterCloudRequestTypes.
Ref<ICloudRequest> CloudRequestFactory::Create(const Type& kind)
{
    using Maker = Ref<ICloudRequest> (*)(Ref<IConversations>, Ref<cloud::IRequestFactory>);
    struct Kind
    {
        const Type* type;
        Maker make;
    };
    // Captures nothing, nor does the maker inside it, which lets the maker become a plain function
    // pointer. Listed requests must have a constructor that takes the conversations and the cloud
    // factory.
    const auto entry = []<class Request>() {
        return Kind{&TypeOf<Request>(), [](Ref<IConversations> conversations, Ref<cloud::IRequestFactory> factory) {
                        return Ref<ICloudRequest>(New<Request>(std::move(conversations), std::move(factory)));
                    }};
    };
    static const std::array kinds {
        entry.template operator()<GetAllCloudRequest>(),
        entry.template operator()<CheckUnreadCloudRequest>(),
        entry.template operator()<SubmitCloudRequest>(),
        entry.template operator()<SubmitCloudRequestWithContext>(),
        entry.template operator()<SetReadCloudRequest>(),
        entry.template operator()<ClaimCloudRequest>(),
        entry.template operator()<ClaimMessageAttachmentsCloudRequest>(),
        entry.template operator()<ApplyBackupCloudRequest>(),
        entry.template operator()<DismissBackupCloudRequest>(),
        entry.template operator()<UploadParametersRequest>(),
    };
    // Compares addresses, so `kind` must be the very object that TypeOf returns and not a copy of
    // it.
    for (const Kind& candidate : kinds)
        if (candidate.type == &kind)
            return candidate.make(conversations, requestFactory);
    throw Error(ErrorKind::Argument, "Not a support request: " + kind.FullName());
}

// Keeps what is claimed, supported and renderable, in the order of the answer. Of three
// attachments, one unclaimed and one unsupported, a single item remains. Equal names are not
// merged: two claimed entries of one gift give two items. A missing name is passed on as an empty
// one for the conversations to judge.
std::vector<AttachmentItem>
AttachmentsConverter::ConvertToFilteredAttachmentItems(const std::vector<cloud::UserSupportAttachmentDTO>& attachments,
                                                       IConversations& conversations)
{
    std::vector<AttachmentItem> items;
    for (const cloud::UserSupportAttachmentDTO& dto : attachments)
    {
        if (!dto.claimed)
            continue;
        const Attachment attachment{.Name = dto.name.value_or(""), .Amount = dto.amount, .Claimed = dto.claimed};
        if (!conversations.IsAttachmentSupported(attachment) || !conversations.IsAttachmentRenderable(attachment))
            continue;
        items.push_back(Attachment::ToAttachmentItem(attachment));
    }
    return items;
}

// The names are written out and do not follow the C++ namespace. Since data refers to types by
// these strings, a class that is renamed or moved must keep its string, or lookups by the old name
// would no longer find it.
void RegisterCloudRequestTypes(TypeModule& module)
{
    module.Add<GetAllCloudRequest>("VelmoraModules.UserSupport.GetAllCloudRequest");
    module.Add<CheckUnreadCloudRequest>("VelmoraModules.UserSupport.CheckUnreadCloudRequest");
    module.Add<SubmitCloudRequest>("VelmoraModules.UserSupport.SubmitCloudRequest");
    module.Add<SubmitCloudRequestWithContext>("VelmoraModules.UserSupport.SubmitCloudRequestWithContext");
    module.Add<SetReadCloudRequest>("VelmoraModules.UserSupport.SetReadCloudRequest");
    module.Add<ClaimCloudRequest>("VelmoraModules.UserSupport.ClaimCloudRequest");
    module.Add<ClaimMessageAttachmentsCloudRequest>("VelmoraModules.UserSupport.ClaimMessageAttachmentsCloudRequest");
    module.Add<ApplyBackupCloudRequest>("VelmoraModules.UserSupport.ApplyBackupCloudRequest");
    module.Add<DismissBackupCloudRequest>("VelmoraModules.UserSupport.DismissBackupCloudRequest");
    module.Add<UploadParametersRequest>("VelmoraModules.UserSupport.UploadParametersRequest");
}

} // namespace fizzmere::user_support

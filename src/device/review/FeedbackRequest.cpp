/*
 * Turns a filled-in support message into one cloud request and records whether it got through. The
 * caller gets the request object from CloudRequestFactory and sets MessageData and MessageMetaData
 * before it runs Execute. Execute copies MessageData into the message first, so a change made
 * after that is not sent.
 */
#include "device/review/FeedbackRequest.h"

#include "accounts/account/IAccount.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/UserSupportRecords.h"

namespace fizzmere::device::review {

AccountSupportUser::AccountSupportUser(Ref<accounts::IAccount> account) : account(std::move(account)) {}

std::string AccountSupportUser::Name() const
{
    return account->GetDisplayName().value_or("");
}

SubmitCloudRequestWithContext::SubmitCloudRequestWithContext(Ref<cloud::IRequestFactory> requestFactory)
    : requestFactory(std::move(requestFactory))
{}

Routine SubmitCloudRequestWithContext::Execute()
{
    cloud::UserSupportMessageCreateDTO message;
    message.body = MessageData.Message;
    message.senderEmail = MessageData.Email;
    message.senderName = MessageData.Name;
    message.context = MessageData.Context;
    // The list is created even when Files is empty, so the message then carries an empty list and
    // not an unset one. The loop below writes through it.
    message.fileAttachments.emplace();
    for (const std::string& file : MessageData.Files)
        message.fileAttachments->push_back({.url = std::nullopt, .fileType = std::nullopt, .fileName = file});
    message.meta = MessageMetaData;

    const auto request = requestFactory->CreateUserSupportConversationsSubmitRequest({.message = message},
                                                                                     cloud::RequestPriority::Default);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    // No response at all counts as a failure, like a response that reports one.
    succeeded = response && response->WasSuccessful();
}

CloudRequestFactory::CloudRequestFactory(Ref<cloud::IRequestFactory> requestFactory)
    : requestFactory(std::move(requestFactory))
{}

Ref<SubmitCloudRequestWithContext> CloudRequestFactory::CreateSubmitWithContext()
{
    return New<SubmitCloudRequestWithContext>(requestFactory);
}

} // namespace fizzmere::device::review

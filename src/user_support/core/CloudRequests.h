#pragma once

#include "core/Any.h"
#include "core/object/Ref.h"
#include "core/routine/Routine.h"
#include "user_support/core/Message.h"
#include "user_support/core/SubmitMessageData.h"

#include <optional>
#include <string>
#include <vector>

// The requests that the support inbox sends to the backend.

namespace fizzmere {
class JsonMap;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::cloud {
class IRequestFactory;
class ICloudResponse;
struct UserSupportAttachmentDTO;
} // namespace fizzmere::cloud

namespace fizzmere::user_support {

class IConversations;
class IUnreadMessages;

/// What a support request keeps of the backend's answer.
class ICloudResponse : public virtual Object
{
public:
    virtual bool WasSuccessful() const = 0;
    virtual std::string GetErrorInfo() const = 0;
};

class CloudResponse : public ICloudResponse
{
public:
    CloudResponse(bool wasSuccessful, std::string errorInfo)
        : wasSuccessful(wasSuccessful), errorInfo(std::move(errorInfo))
    {}
    explicit CloudResponse(const cloud::ICloudResponse& response);

    bool WasSuccessful() const override { return wasSuccessful; }
    std::string GetErrorInfo() const override { return errorInfo; }

private:
    bool wasSuccessful = false;
    std::string errorInfo;
};

/// One exchange with the support endpoints. A request runs once; set its fields before Execute.
class ICloudRequest : public virtual Object
{
public:
    /// None until Execute has ended.
    virtual Ref<ICloudResponse> GetResponse() = 0;
    virtual Routine Execute() = 0;
    virtual bool IsValid(const Ref<ICloudResponse>& response) = 0;
};

class CloudRequest : public virtual ICloudRequest
{
public:
    CloudRequest(Ref<IConversations> conversations, Ref<cloud::IRequestFactory> requestFactory);

    Ref<ICloudResponse> GetResponse() override { return response; }
    bool IsValid(const Ref<ICloudResponse>& value) override { return value && value->WasSuccessful(); }

protected:
    /// Keeps the outcome of the backend's answer, or of its absence, as this request's response.
    template <class Request>
    Routine Send(Ref<Request> request);

    Ref<cloud::IRequestFactory> requestFactory;
    Ref<IConversations> conversations;
    Ref<ICloudResponse> response;
};

/// Loads the whole conversation into the model.
class GetAllCloudRequest : public CloudRequest
{
public:
    using CloudRequest::CloudRequest;
    Routine Execute() override;
};

/// Refreshes the unread list; the answer's count is not used.
class CheckUnreadCloudRequest : public CloudRequest
{
public:
    using CloudRequest::CloudRequest;
    Routine Execute() override;

    Ref<IUnreadMessages> UnreadMessages;
};

/// Sends one message of the player.
class SubmitCloudRequest : public CloudRequest
{
public:
    using CloudRequest::CloudRequest;
    Routine Execute() override;

    /// May be none: the message then goes without metadata.
    Ref<JsonMap> MessageMetaData;
    SubmitMessageData MessageData;
};

/// A message written outside the conversation, such as review feedback, which carries its own context.
class SubmitCloudRequestWithContext : public SubmitCloudRequest
{
public:
    using SubmitCloudRequest::SubmitCloudRequest;
};

class SetReadCloudRequest : public CloudRequest
{
public:
    using CloudRequest::CloudRequest;
    Routine Execute() override;
};

/// Claims every gift of the conversation and hands the claimed items to the game.
class ClaimCloudRequest : public CloudRequest
{
public:
    using CloudRequest::CloudRequest;
    Routine Execute() override;
};

/// Claims some gifts of one message and keeps the items, without handing them to the game.
class ClaimMessageAttachmentsCloudRequest : public CloudRequest
{
public:
    using CloudRequest::CloudRequest;
    Routine Execute() override;

    const std::vector<AttachmentItem>& GetClaimedAttachments() const { return claimedAttachments; }
    /// True when the answer held a claimed "AdsOff": the converter never lists it as an item.
    bool ClaimedAdsOff() const { return claimedAdsOff; }

    Ref<user_support::Message> Message;
    std::vector<std::string> AttachmentNames;

private:
    std::vector<AttachmentItem> claimedAttachments;
    bool claimedAdsOff = false;
};

class ApplyBackupCloudRequest : public CloudRequest
{
public:
    using CloudRequest::CloudRequest;
    Routine Execute() override;

    Ref<user_support::Message> Message;
};

class DismissBackupCloudRequest : public CloudRequest
{
public:
    using CloudRequest::CloudRequest;
    Routine Execute() override;

    Ref<user_support::Message> Message;
};

/// The fields of a pre-signed upload form, issued for one upload.
struct PartialRequest
{
    std::optional<std::string> AWSAccessKeyId;
    std::optional<std::string> Policy;
    std::optional<std::string> Signature;
    std::optional<std::string> Acl;
    std::optional<std::string> CacheControl;
    std::optional<std::string> Key;
};

/// The form that the picture upload posts. ContentType, FileName and File are the uploader's own.
struct ImageUploadParameters
{
    user_support::PartialRequest PartialRequest;
    std::string PostUrl;
    std::optional<std::string> ContentType;
    std::optional<std::string> FileName;
    std::vector<std::uint8_t> File;
};

class IGetUploadUrlRequest : public virtual ICloudRequest
{
public:
    /// None unless the request succeeded.
    virtual std::optional<ImageUploadParameters> GetParameters() = 0;
};

class UploadParametersRequest : public CloudRequest, public IGetUploadUrlRequest
{
public:
    using CloudRequest::CloudRequest;
    Routine Execute() override;
    std::optional<ImageUploadParameters> GetParameters() override { return parameters; }

private:
    std::optional<ImageUploadParameters> parameters;
};

/// Makes the support requests; callers set a request's fields before running it.
class ICloudRequestFactory : public virtual Object
{
public:
    template <class Request>
        requires std::derived_from<Request, CloudRequest>
    Ref<Request> Create()
    {
        return Cast<Request>(Create(TypeOf<Request>()));
    }

    /// Throws for a kind that is not a support request.
    virtual Ref<ICloudRequest> Create(const Type& kind) = 0;
};

class CloudRequestFactory : public ICloudRequestFactory
{
public:
    CloudRequestFactory(Ref<IConversations> conversations, Ref<cloud::IRequestFactory> requestFactory);

    using ICloudRequestFactory::Create;
    Ref<ICloudRequest> Create(const Type& kind) override;

private:
    Ref<IConversations> conversations;
    Ref<cloud::IRequestFactory> requestFactory;
};

struct AttachmentsConverter
{
    /// The claimed gifts that the player can see, in order; "AdsOff" never passes.
    static std::vector<AttachmentItem>
    ConvertToFilteredAttachmentItems(const std::vector<cloud::UserSupportAttachmentDTO>& attachments,
                                     IConversations& conversations);
};

void RegisterCloudRequestTypes(TypeModule& module);

} // namespace fizzmere::user_support

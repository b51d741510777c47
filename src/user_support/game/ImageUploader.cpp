/*
 * Uploads a picture in two steps on one fiber: a backend request fetches the address and form
 * fields, then a multipart form carries the picture to the object store. ImageUploader runs both
 * steps and holds the callbacks, while AmazonUploadRequest builds the form, waits for the transfer
 * and turns the answer into an error text and an address. The text NO_ERROR, not an empty or
 * missing error, is what marks success between them.
 */
#include "user_support/game/ImageUploader.h"

#include "core/crypto/Guid.h"
#include "engine/net/Http.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::user_support {

namespace {

/// The picture's pixels alone, as PNG, so that nothing else of the picked file leaves the device.
std::string EncodePng(const Texture& image)
{
    // SavePng writes to a path, so the bytes take a detour through a cache file. Its name is
    // fixed, which relies on one picture being encoded at a time.
    const std::filesystem::path file = Folders::Cache() / "UserSupportUpload.png";
    image.GetImage().SavePng(file);
    std::string bytes = Files::ReadBytes(file);
    Files::Delete(file);
    return bytes;
}

} // namespace

bool AmazonErrorResponse::Parse(std::string_view text)
{
    // An empty text leaves the preset "Empty" element in place; it has no children, so ErrorCode
    // then gives NO_ERROR.
    if (text.empty())
        return true;
    std::optional<platform::XmlElement> root = platform::XmlDocument::Parse(text);
    if (!root)
        return false;
    responseXml = std::move(*root);
    return true;
}

std::string AmazonErrorResponse::ChildText(std::string_view name) const
{
    const platform::XmlElement* child = responseXml.FindChild(name);
    return child ? child->text : NO_ERROR;
}

std::string AmazonErrorResponse::ErrorCode() const
{
    return ChildText("Code");
}

std::string AmazonErrorResponse::ErrorMessage() const
{
    return ChildText("Message");
}

AmazonUploadRequest::AmazonUploadRequest(ImageUploadParameters parameters, Ref<Texture> image)
    : parameters(std::move(parameters)), image(std::move(image)), imageGuid(Guid::NewGuid().ToString())
{}

// The GUID is drawn once in the constructor, so the form and the final address get the same name.
// The key "pic" gives "pic_", the GUID and ".png"; without a key the name starts with "_".
std::string AmazonUploadRequest::GetImageName() const
{
    return parameters.PartialRequest.Key.value_or("") + "_" + imageGuid + ".png";
}

HttpForm AmazonUploadRequest::CreateRequestForAmazon() const
{
    const PartialRequest& form = parameters.PartialRequest;
    const std::string name = GetImageName();
    HttpForm request;
    request.AddField("AWSAccessKeyId", form.AWSAccessKeyId.value_or(""));
    request.AddField("policy", form.Policy.value_or(""));
    request.AddField("signature", form.Signature.value_or(""));
    request.AddField("acl", form.Acl.value_or(""));
    request.AddField("Cache-Control", form.CacheControl.value_or(""));
    request.AddField("key", name);
    request.AddField("fileName", name);
    request.AddField("Content-Type", "image/png");
    // The file goes last, since an S3 form upload ignores the fields that follow it.
    request.AddFile("file", EncodePng(*image), name, "image/png");
    return request;
}

Routine AmazonUploadRequest::Execute()
{
    const Ref<HttpTransfer> transfer = Http::Send(HttpRequest::Post(parameters.PostUrl, CreateRequestForAmazon()));
    // Registered before the first wait, so that ending the fiber also stops the transfer.
    co_yield Fiber::OnTerminate{[transfer] { transfer->Cancel(); }};
    while (!transfer->IsDone())
        co_yield NextFrame;

    const HttpResponse& response = transfer->Response();
    if (!response.Succeeded())
        error = response.error.empty() ? std::string("The upload failed") : response.error;
    else
        ParseAmazonResponse(response);
}

void AmazonUploadRequest::ParseAmazonResponse(const HttpResponse& response)
{
    AmazonErrorResponse answer;
    if (!answer.Parse(response.body))
    {
        error = UNREADABLE_ANSWER;
        return;
    }
    // A transfer that succeeded can still carry an error in its body: a "Code" child with the text
    // "AccessDenied" becomes the error, and imageUrl stays none.
    error = answer.ErrorCode();
    if (error == AmazonErrorResponse::NO_ERROR)
        imageUrl = GetImageLocation();
}

std::string AmazonUploadRequest::GetImageLocation() const
{
    // Nothing is put between the two parts, so the post address has to bring its own closing
    // slash.
    return parameters.PostUrl + GetImageName();
}

Ref<IAmazonUploadRequest> AmazonImageUploadRequestFactory::Create(ImageUploadParameters parameters, Ref<Texture> image)
{
    return New<AmazonUploadRequest>(std::move(parameters), std::move(image));
}

ImageUploader::ImageUploader(Ref<ICloudRequestFactory> requestFactory,
                             Ref<IAmazonImageUploadRequestFactory> amazonRequestFactory, Ref<IFiber> fiber)
    : requestFactory(std::move(requestFactory)),
      amazonRequestFactory(std::move(amazonRequestFactory)),
      fiber(std::move(fiber))
{}

void ImageUploader::Upload(Ref<Texture> image, std::function<void(std::string)> onComplete,
                           std::function<void(std::string)> onFailed)
{
    // Set before Start, because UploadInternal reads the callbacks from these members and not from
    // its own parameters.
    uploadComplete = std::move(onComplete);
    uploadFailed = std::move(onFailed);
    fiber->Start(UploadInternal(std::move(image)));
}

void ImageUploader::CancelUpload()
{
    // The routine ends where it waits, before it reaches a callback. During the post, the hook in
    // Execute cancels the transfer as well.
    fiber->Terminate();
}

Routine ImageUploader::UploadInternal(Ref<Texture> image)
{
    const auto parametersRequest = requestFactory->Create<UploadParametersRequest>();
    co_yield parametersRequest->Execute();
    const std::optional<ImageUploadParameters> parameters = parametersRequest->GetParameters();
    if (!parameters)
    {
        const Ref<ICloudResponse> response = parametersRequest->GetResponse();
        // Without a response the caller gets an empty text, so the call itself is the sign of
        // failure, not its argument.
        if (uploadFailed)
            uploadFailed(response ? response->GetErrorInfo() : std::string());
        co_return;
    }

    const Ref<IAmazonUploadRequest> upload = amazonRequestFactory->Create(*parameters, std::move(image));
    co_yield upload->Execute();
    // A missing error becomes an empty string, which differs from NO_ERROR and so counts as a
    // failure.
    const std::string error = upload->Error().value_or("");
    if (error == AmazonErrorResponse::NO_ERROR)
    {
        if (uploadComplete)
            uploadComplete(upload->ImageUrl().value_or(""));
    }
    else if (uploadFailed)
        uploadFailed(error);
}

} // namespace fizzmere::user_support

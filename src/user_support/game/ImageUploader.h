#pragma once

#include "core/routine/Routine.h"
#include "engine/net/HttpMessage.h"
#include "platform/xml/XmlDocument.h"
#include "user_support/core/CloudRequests.h"

#include <functional>
#include <optional>
#include <string>

namespace fizzmere {
class IFiber;
class Texture;
} // namespace fizzmere

namespace fizzmere::user_support {

/// Stores a picture where support can see it. One upload at a time: a new one ends the one before.
class IImageUploader : public virtual Object
{
public:
    /// On complete receives the picture's address, on failed an error text.
    virtual void Upload(Ref<Texture> image, std::function<void(std::string)> onComplete,
                        std::function<void(std::string)> onFailed) = 0;

    /// Ends the upload without calling back.
    virtual void CancelUpload() = 0;
};

/// The object store's answer to a form upload. An empty answer is a success.
class AmazonErrorResponse
{
public:
    static constexpr const char* NO_ERROR = "NoError";

    /// False when a non-empty text is no well-formed XML document; the answer then tells no error code.
    bool Parse(std::string_view text);

    /// The text of the first "Code" child of the root, or NO_ERROR.
    std::string ErrorCode() const;
    std::string ErrorMessage() const;

private:
    std::string ChildText(std::string_view name) const;

    platform::XmlElement responseXml{.name = "Empty", .text = {}, .children = {}};
};

/// One form upload of one picture to the object store.
class IAmazonUploadRequest : public virtual Object
{
public:
    /// Both none until Execute has ended; then Error is NO_ERROR or what went wrong.
    virtual const std::optional<std::string>& Error() const = 0;
    virtual const std::optional<std::string>& ImageUrl() const = 0;
    virtual Routine Execute() = 0;
};

class AmazonUploadRequest : public IAmazonUploadRequest
{
public:
    /// What the upload reports for an answer that is not XML.
    static constexpr const char* UNREADABLE_ANSWER = "The object store's answer is not XML";

    AmazonUploadRequest(ImageUploadParameters parameters, Ref<Texture> image);

    const std::optional<std::string>& Error() const override { return error; }
    const std::optional<std::string>& ImageUrl() const override { return imageUrl; }
    Routine Execute() override;

    /// The form's key, "_", the request's GUID and ".png": the object's key and its file name alike.
    std::string GetImageName() const;

private:
    HttpForm CreateRequestForAmazon() const;
    void ParseAmazonResponse(const HttpResponse& response);
    std::string GetImageLocation() const;

    ImageUploadParameters parameters;
    Ref<Texture> image;
    std::string imageGuid;
    std::optional<std::string> error;
    std::optional<std::string> imageUrl;
};

class IAmazonImageUploadRequestFactory : public virtual Object
{
public:
    virtual Ref<IAmazonUploadRequest> Create(ImageUploadParameters parameters, Ref<Texture> image) = 0;
};

class AmazonImageUploadRequestFactory : public IAmazonImageUploadRequestFactory
{
public:
    Ref<IAmazonUploadRequest> Create(ImageUploadParameters parameters, Ref<Texture> image) override;
};

/// Asks the backend for an upload form, then posts the picture with it to the object store.
class ImageUploader : public IImageUploader
{
public:
    ImageUploader(Ref<ICloudRequestFactory> requestFactory, Ref<IAmazonImageUploadRequestFactory> amazonRequestFactory,
                  Ref<IFiber> fiber);

    void Upload(Ref<Texture> image, std::function<void(std::string)> onComplete,
                std::function<void(std::string)> onFailed) override;
    void CancelUpload() override;

private:
    Routine UploadInternal(Ref<Texture> image);

    std::function<void(std::string)> uploadComplete;
    std::function<void(std::string)> uploadFailed;
    Ref<ICloudRequestFactory> requestFactory;
    Ref<IAmazonImageUploadRequestFactory> amazonRequestFactory;
    Ref<IFiber> fiber;
};

} // namespace fizzmere::user_support

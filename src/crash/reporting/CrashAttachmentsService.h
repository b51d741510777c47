#pragma once

#include "core/object/Ref.h"

#include <string>
#include <string_view>

// The files sent along with crash reports, and the session properties that reports carry.

namespace fizzmere {
class Guid;
}

namespace fizzmere::crash::reporting {

class ICrashAttachmentsGenerator;
class ICrashAttachmentsStorage;
class IEmbrace;

class ICrashAttachmentsUploading : public virtual Object
{
public:
    /// Sends every stored attachment file, unless a pass is under way.
    virtual void UploadAttachments() = 0;
};

/// Until the boot makes the real uploader: files are kept for a later start.
class CrashAttachmentsUploadingNullImplementation : public ICrashAttachmentsUploading
{
public:
    void UploadAttachments() override {}
};

/// Session properties are kept short.
class CustomSessionPropertyValidator : public virtual Object
{
public:
    static constexpr int MAX_SESSION_PROPERTY_LENGTH = 256;

    /// Fewer than 256 UTF-16 units.
    bool IsValid(std::string_view value) const;
};

/// Where an uploaded attachment will be found: LIVEOPS_FILE_HOST, the game, "/crash-attachments/", the environment,
/// "/", the id and ".json".
class CrashAttachmentUrl
{
public:
    explicit CrashAttachmentUrl(std::string gameName) : gameName(std::move(gameName)) {}

    std::string Create(const std::string& crashAttachmentId) const;

    /// The files are kept under "production" whatever the build.
    static std::string GetEnvironment() { return "production"; }

private:
    std::string gameName;
};

class CrashAttachmentUrlFactory : public virtual Object
{
public:
    explicit CrashAttachmentUrlFactory(std::string gameName) : gameName(std::move(gameName)) {}

    /// Throws when the result is no absolute address.
    std::string Create(const std::string& crashAttachmentId) const;

private:
    std::string gameName;
};

class ICrashAttachmentsService : public virtual Object
{
public:
    virtual void ProcessAndUploadAttachments() = 0;
    virtual void SetCrashAttachmentsUploader(Ref<ICrashAttachmentsUploading> uploading) = 0;
};

/// At a crash: the short attachments become session properties, the whole set a file whose future address the session
/// names, and the stored files are sent. Each of the three steps fails on its own, leaving a breadcrumb.
class CrashAttachmentsService : public ICrashAttachmentsService
{
public:
    static constexpr std::string_view EMBRACE_PROPERTY_CRASH_ATTACHMENT_URL = "CRASH_ATTACHMENT_URL";

    CrashAttachmentsService(Ref<ICrashAttachmentsGenerator> crashAttachmentsGenerator,
                            Ref<ICrashAttachmentsStorage> crashAttachmentsStorage,
                            Ref<CrashAttachmentUrlFactory> crashAttachmentUrlFactory, Ref<IEmbrace> embrace,
                            Ref<ICrashAttachmentsUploading> crashAttachmentsUploading,
                            Ref<CustomSessionPropertyValidator> customSessionPropertyValidator);

    void ProcessAndUploadAttachments() override;
    void SetCrashAttachmentsUploader(Ref<ICrashAttachmentsUploading> uploading) override;

private:
    void TryAttachAttachmentsToSession();
    void TryCreateAndStoreCrashAttachment();
    void TryUploadAttachments();
    void AttachAttachmentsToSession();
    void CreateAndStoreCrashAttachment();
    void UploadAttachments();
    void StoreAttachment(const std::string& attachment, const Guid& guid);
    void AddFailure(std::string_view prefix, const std::exception& error);

    Ref<ICrashAttachmentsGenerator> crashAttachmentsGenerator;
    Ref<ICrashAttachmentsStorage> crashAttachmentsStorage;
    Ref<CrashAttachmentUrlFactory> crashAttachmentUrlFactory;
    Ref<IEmbrace> embrace;
    Ref<ICrashAttachmentsUploading> crashAttachmentsUploading;
    Ref<CustomSessionPropertyValidator> customSessionPropertyValidator;
};

} // namespace fizzmere::crash::reporting

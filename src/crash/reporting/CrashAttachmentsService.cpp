#include "crash/reporting/CrashAttachmentsService.h"

#include "core/Error.h"
#include "core/crypto/Guid.h"
#include "core/text/Unicode.h"
#include "crash/reporting/CrashAttachments.h"
#include "crash/reporting/CrashAttachmentsStorage.h"
#include "crash/reporting/EmbraceWrapper.h"
#include "engine/settings/Settings.h"

#include <fmt/format.h>

namespace fizzmere::crash::reporting {

namespace {

/// A scheme of letters, digits, "+", "-" and ".", then "://" and a host.
bool IsAbsoluteAddress(std::string_view text)
{
    const auto colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0 || colon + 3 >= text.size() || text[colon + 3] == '/')
        return false;
    for (const char c : text.substr(0, colon))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    return std::isalpha(static_cast<unsigned char>(text[0]));
}

} // namespace

bool CustomSessionPropertyValidator::IsValid(std::string_view value) const
{
    return Utf16Length(value) < MAX_SESSION_PROPERTY_LENGTH;
}

std::string CrashAttachmentUrl::Create(const std::string& crashAttachmentId) const
{
    return fmt::format("{}{}/crash-attachments/{}/{}.json", Settings::Get("LIVEOPS_FILE_HOST"), gameName,
                       GetEnvironment(), crashAttachmentId);
}

std::string CrashAttachmentUrlFactory::Create(const std::string& crashAttachmentId) const
{
    std::string url = CrashAttachmentUrl(gameName).Create(crashAttachmentId);
    if (!IsAbsoluteAddress(url))
        throw Error(ErrorKind::Format, "The crash attachment's address is not absolute; is LIVEOPS_FILE_HOST set?");
    return url;
}

CrashAttachmentsService::CrashAttachmentsService(Ref<ICrashAttachmentsGenerator> crashAttachmentsGenerator,
                                                 Ref<ICrashAttachmentsStorage> crashAttachmentsStorage,
                                                 Ref<CrashAttachmentUrlFactory> crashAttachmentUrlFactory,
                                                 Ref<IEmbrace> embrace,
                                                 Ref<ICrashAttachmentsUploading> crashAttachmentsUploading,
                                                 Ref<CustomSessionPropertyValidator> customSessionPropertyValidator)
    : crashAttachmentsGenerator(std::move(crashAttachmentsGenerator)),
      crashAttachmentsStorage(std::move(crashAttachmentsStorage)),
      crashAttachmentUrlFactory(std::move(crashAttachmentUrlFactory)),
      embrace(std::move(embrace)),
      crashAttachmentsUploading(std::move(crashAttachmentsUploading)),
      customSessionPropertyValidator(std::move(customSessionPropertyValidator))
{}

void CrashAttachmentsService::ProcessAndUploadAttachments()
{
    TryAttachAttachmentsToSession();
    TryCreateAndStoreCrashAttachment();
    TryUploadAttachments();
}

void CrashAttachmentsService::SetCrashAttachmentsUploader(Ref<ICrashAttachmentsUploading> uploading)
{
    crashAttachmentsUploading = std::move(uploading);
}

void CrashAttachmentsService::AddFailure(std::string_view prefix, const std::exception& error)
{
    embrace->LogBreadcrumb(fmt::format("{}{}", prefix, ToText(error)));
}

void CrashAttachmentsService::TryAttachAttachmentsToSession()
{
    try
    {
        AttachAttachmentsToSession();
    }
    catch (const std::exception& error)
    {
        AddFailure("CrashAttachmentsService/AttachAttachmentsToSession failed: ", error);
    }
}

void CrashAttachmentsService::TryCreateAndStoreCrashAttachment()
{
    try
    {
        CreateAndStoreCrashAttachment();
    }
    catch (const std::exception& error)
    {
        AddFailure("CrashAttachmentsService/CreateAndStoreCrashAttachment failed: ", error);
    }
}

void CrashAttachmentsService::TryUploadAttachments()
{
    try
    {
        UploadAttachments();
    }
    catch (const std::exception& error)
    {
        AddFailure("CrashAttachmentsService/UploadAttachments failed: ", error);
    }
}

void CrashAttachmentsService::AttachAttachmentsToSession()
{
    for (auto& [name, data] : crashAttachmentsGenerator->SerializeAttachmentsInParts())
        if (customSessionPropertyValidator->IsValid(data))
            embrace->SetSessionProperty(name, data);
}

void CrashAttachmentsService::CreateAndStoreCrashAttachment()
{
    const std::string attachment = crashAttachmentsGenerator->SerializeAttachments();
    const Guid guid = Guid::NewGuid();
    StoreAttachment(attachment, guid);
    embrace->SetSessionProperty(std::string(EMBRACE_PROPERTY_CRASH_ATTACHMENT_URL),
                                crashAttachmentUrlFactory->Create(guid.ToString()));
}

void CrashAttachmentsService::StoreAttachment(const std::string& attachment, const Guid& guid)
{
    crashAttachmentsStorage->Store(attachment, guid);
}

void CrashAttachmentsService::UploadAttachments()
{
    crashAttachmentsUploading->UploadAttachments();
}

} // namespace fizzmere::crash::reporting

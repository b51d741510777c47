#pragma once

#include "core/routine/Routine.h"
#include "crash/reporting/CrashAttachmentsService.h"
#include "crash/reporting/EmbraceWrapper.h"

#include <cstdint>
#include <string>

// Uploads the texts that go with crash reports, each signed and with the device described.

namespace fizzmere {
class HttpTransfer;
class IFiber;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::runtime {
class IInstallId;
class ISystemInfo;
} // namespace fizzmere::runtime

namespace fizzmere::crash::reporting {

class ICrashAttachmentsStorage;
struct CrashAttachmentData;

/// The device, as every upload describes it.
struct ContextData
{
    std::string PackageName;
    std::int32_t VersionCode = 0;
    std::string VersionName;
    std::string DeviceUid;
    std::string DeviceType;
    std::string InstallId;
};

class ContextDataFactory : public virtual Object
{
public:
    ContextDataFactory(Ref<runtime::ISystemInfo> systemInfo, Ref<runtime::IInstallId> installId)
        : systemInfo(std::move(systemInfo)), installId(std::move(installId))
    {}

    ContextData Create() const;

private:
    Ref<runtime::ISystemInfo> systemInfo;
    Ref<runtime::IInstallId> installId;
};

struct RequestBody
{
    std::string Game;
    std::string FileName;
    std::string Content;
    ContextData Context;
};

/// One signed upload of one attachment file.
class HttpClientUploaderCommand : public virtual Object
{
public:
    HttpClientUploaderCommand(std::string fileName, std::string fileContent, ContextData contextData,
                              const EmbraceInitializationData& initializationData);

    static void RegisterTypes(TypeModule& module);

    /// Ends once the answer is there, or the request has failed.
    Routine Run();
    Ref<HttpTransfer> SendJsonDataAsync(std::string fileName, std::string fileContent, ContextData contextData);

    /// HMAC-SHA256 over the game, "_" and the file name: 64 lower-case hexadecimal digits.
    std::string GenerateSignature(const std::string& fileName) const;

    /// Set once the endpoint has accepted the file.
    bool Success = false;

private:
    std::string fileName;
    std::string fileContent;
    ContextData contextData;
    std::string gameName;
    std::string apiUrl;
    std::string hmacSignatureSecret;
};

class HttpClientUploaderCommandFactory : public virtual Object
{
public:
    HttpClientUploaderCommandFactory(EmbraceInitializationData embraceInitializationData,
                                     Ref<ContextDataFactory> contextDataFactory)
        : embraceInitializationData(std::move(embraceInitializationData)),
          contextDataFactory(std::move(contextDataFactory))
    {}

    Ref<HttpClientUploaderCommand> Create(std::string fileName, std::string fileContent) const;

private:
    EmbraceInitializationData embraceInitializationData;
    Ref<ContextDataFactory> contextDataFactory;
};

class CrashAttachmentValidation : public virtual Object
{
public:
    bool IsCrashAttachmentValid(const CrashAttachmentData& crashAttachmentData) const;
};

/// Sends the stored files one at a time, deleting each that the endpoint accepts and each that holds nothing. A
/// refused file stays for the next start, without limit.
class CrashAttachmentsUploading : public ICrashAttachmentsUploading
{
public:
    CrashAttachmentsUploading(Ref<ICrashAttachmentsStorage> crashAttachmentsStorage, Ref<IFiber> uploadingFiber,
                              Ref<HttpClientUploaderCommandFactory> httpClientUploaderCommandFactory,
                              Ref<CrashAttachmentValidation> crashAttachmentValidation);

    void UploadAttachments() override;

private:
    Routine UploadAll();

    Ref<ICrashAttachmentsStorage> crashAttachmentsStorage;
    Ref<IFiber> uploadingFiber;
    Ref<HttpClientUploaderCommandFactory> httpClientUploaderCommandFactory;
    Ref<CrashAttachmentValidation> crashAttachmentValidation;
};

} // namespace fizzmere::crash::reporting

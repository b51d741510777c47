#include "crash/reporting/CrashAttachmentsUploading.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/types/TypeRegistry.h"
#include "crash/reporting/CrashAttachmentsStorage.h"
#include "engine/net/Http.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/install/InstallId.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/system_info/SystemInfo.h"

#include <charconv>

namespace fizzmere::crash::reporting {

namespace {

std::int32_t ParseVersionCode(const std::string& text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

ContextData ContextDataFactory::Create() const
{
    return {systemInfo->GetPackageName(), ParseVersionCode(systemInfo->GetVersionCode()),
            systemInfo->GetVersionName(), systemInfo->GetDeviceId(),
            systemInfo->GetDeviceType(),  installId->Get().value_or("")};
}

HttpClientUploaderCommand::HttpClientUploaderCommand(std::string fileName, std::string fileContent,
                                                     ContextData contextData,
                                                     const EmbraceInitializationData& initializationData)
    : fileName(std::move(fileName)),
      fileContent(std::move(fileContent)),
      contextData(std::move(contextData)),
      gameName(initializationData.GameId),
      apiUrl(initializationData.CrashAttachmentUrl),
      hmacSignatureSecret(initializationData.HmacSignatureSecret)
{}

void HttpClientUploaderCommand::RegisterTypes(TypeModule& module)
{
    module.Add<ContextData>("VelmoraModules.Embrace.CrashAttachments.ContextData")
        .Json("packageName", &ContextData::PackageName)
        .Json("versionCode", &ContextData::VersionCode)
        .Json("versionName", &ContextData::VersionName)
        .Json("deviceUid", &ContextData::DeviceUid)
        .Json("deviceType", &ContextData::DeviceType)
        .Json("installId", &ContextData::InstallId);
    module.Add<RequestBody>("VelmoraModules.Embrace.CrashAttachments.RequestBody")
        .Json("game", &RequestBody::Game)
        .Json("fileName", &RequestBody::FileName)
        .Json("content", &RequestBody::Content)
        .Json("context", &RequestBody::Context);
}

Routine HttpClientUploaderCommand::Run()
{
    const Ref<HttpTransfer> transfer = SendJsonDataAsync(fileName, fileContent, contextData);
    while (!transfer->IsDone())
        co_yield NextFrame;
    const HttpResponse& response = transfer->Response();
    Success = response.status >= 200 && response.status <= 299;
}

Ref<HttpTransfer> HttpClientUploaderCommand::SendJsonDataAsync(std::string fileName, std::string fileContent,
                                                               ContextData contextData)
{
    const std::string signature = GenerateSignature(fileName);
    std::string body = runtime::JsonSerializer::Encode(
        RequestBody{gameName, std::move(fileName), std::move(fileContent), std::move(contextData)});
    return Http::Send(HttpRequest::Post(
        apiUrl, std::move(body),
        {{"x-velmora-crash-signature", signature}, {"Content-Type", "application/json; charset=utf-8"}}));
}

std::string HttpClientUploaderCommand::GenerateSignature(const std::string& fileName) const
{
    return ToHex(HmacSha256(hmacSignatureSecret, gameName + "_" + fileName));
}

Ref<HttpClientUploaderCommand> HttpClientUploaderCommandFactory::Create(std::string fileName,
                                                                        std::string fileContent) const
{
    return New<HttpClientUploaderCommand>(std::move(fileName), std::move(fileContent), contextDataFactory->Create(),
                                          embraceInitializationData);
}

bool CrashAttachmentValidation::IsCrashAttachmentValid(const CrashAttachmentData& crashAttachmentData) const
{
    return !crashAttachmentData.Data.empty();
}

CrashAttachmentsUploading::CrashAttachmentsUploading(
    Ref<ICrashAttachmentsStorage> crashAttachmentsStorage, Ref<IFiber> uploadingFiber,
    Ref<HttpClientUploaderCommandFactory> httpClientUploaderCommandFactory,
    Ref<CrashAttachmentValidation> crashAttachmentValidation)
    : crashAttachmentsStorage(std::move(crashAttachmentsStorage)),
      uploadingFiber(std::move(uploadingFiber)),
      httpClientUploaderCommandFactory(std::move(httpClientUploaderCommandFactory)),
      crashAttachmentValidation(std::move(crashAttachmentValidation))
{}

void CrashAttachmentsUploading::UploadAttachments()
{
    if (uploadingFiber->IsTerminated())
        uploadingFiber->Start(UploadAll());
}

Routine CrashAttachmentsUploading::UploadAll()
{
    for (const CrashAttachment& attachment : crashAttachmentsStorage->GetAll())
    {
        if (!crashAttachmentValidation->IsCrashAttachmentValid(attachment.Data))
        {
            crashAttachmentsStorage->Delete(attachment);
            continue;
        }
        const auto command = httpClientUploaderCommandFactory->Create(attachment.Id + ".json", attachment.Data.Data);
        co_yield command->Run();
        if (command->Success)
            crashAttachmentsStorage->Delete(attachment);
    }
}

} // namespace fizzmere::crash::reporting

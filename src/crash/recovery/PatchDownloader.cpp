/*
 * Locates this build's patch on the server, asks for its ETag or fetches the bundle, and reports
 * the outcome as a result and through events. DownloaderData derives the object name and address
 * once; the background routines poll a transfer from frame to frame, while the synchronous
 * download waits on a worker. Both downloads meet in HandlePatchResponse, where a bundle counts as
 * a success only with an ETag and a passed signature check. Callers tell NotFound, which can lead
 * them to delete a stored patch, from Error, which by itself does not.
 */
#include "crash/recovery/PatchDownloader.h"

#include "core/Error.h"
#include "core/crypto/Bytes.h"
#include "core/json/JsonText.h"
#include "engine/net/Http.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/settings/Settings.h"
#include "engine/workers/Workers.h"
#include "platform/hot_patch/PatchSignature.h"
#include "runtime/system_info/SystemInfo.h"

#include <fmt/format.h>

#include <charconv>
#include <thread>

namespace fizzmere::crash::recovery {

using runtime::Log;

ProjectData ProjectData::ReadFromDisk()
{
    const Ref<TextAsset> file = Resources::Load<TextAsset>(RESOURCE_PATH);
    const Ref<JsonMap> content = file ? ParseJsonMap(file->Text()) : nullptr;
    if (!content || !content->Get("ProjectName").Is<std::string>())
        throw Error(ErrorKind::Format,
                    fmt::format("The resource {} must hold {{\"ProjectName\": TEXT}}", RESOURCE_PATH));
    return {content->GetString("ProjectName")};
}

std::string DownloaderData::URL_BASE()
{
    std::string base = Settings::Get("HOTFIX_PATCH_URL");
    // The address is joined with its own slash later, so all trailing ones go: "host/patches//"
    // becomes "host/patches". An empty setting ends the loop at once.
    while (base.ends_with('/'))
        base.pop_back();
    return base;
}

std::int32_t ParseRevision(const std::string& versionCode)
{
    std::int32_t revision = 0;
    const auto [end, error] = std::from_chars(versionCode.data(), versionCode.data() + versionCode.size(), revision);
    // The whole text must be consumed and fit 32 bits: "456" gives 456, while "456b" stops early
    // and "3000000000" overflows, so both give 0, as does an empty text.
    if (error == std::errc() && end == versionCode.data() + versionCode.size())
        return revision;
    Log::Warning(CrashRecoveryLogCategory,
                 [&] { return fmt::format("The version code '{}' is not a decimal number", versionCode); });
    return 0;
}

DownloaderData::DownloaderData(const runtime::ISystemInfo& systemInfo, const ProjectData& projectData)
    : DownloaderData(systemInfo.GetVersionName(), ParseRevision(systemInfo.GetVersionCode()), projectData.projectName,
                     URL_BASE())
{}

// The parameter versionName is already moved from when the bundle name is built, hence
// this->versionName. That relies on versionName being declared before assetBundleName, and
// assetBundleName before patchUri. Version 1.2.3, revision 456, project "game" and base "host"
// give host/game/1.2.3-android-production-456.assetbundle.
DownloaderData::DownloaderData(std::string versionName, std::int32_t revision, std::string projectName,
                               std::string urlBase)
    : versionName(std::move(versionName)),
      revision(revision),
      assetBundleName(fmt::format("{}-{}-{}-{}.assetbundle", this->versionName, Platform(), Environment(), revision)),
      patchUri(fmt::format("{}/{}/{}", urlBase, projectName, assetBundleName))
{}

GoogleCloudStoragePatchDownloader::GoogleCloudStoragePatchDownloader(DownloaderData downloaderData)
    : downloaderData(std::move(downloaderData))
{
    Log::Info(CrashRecoveryLogCategory, "Downloader constructor");
}

HttpRequest GoogleCloudStoragePatchDownloader::PatchRequest(std::chrono::milliseconds timeout) const
{
    HttpRequest request = HttpRequest::Get(downloaderData.PatchUri());
    request.timeout = timeout;
    request.maxResponseSize = AssetBundle::MaxPackedSize;
    return request;
}

Routine GoogleCloudStoragePatchDownloader::DownloadHash(Ref<EnumeratorResult<DownloadHashResult>> result)
{
    HashDownloadStarted.Raise({downloaderData.Platform(), downloaderData.Revision()});
    HttpRequest request = HttpRequest::Head(downloaderData.PatchUri());
    request.timeout = TIMEOUT_NON_BLOCKING;
    const Ref<HttpTransfer> transfer = Http::Send(std::move(request));
    // Handing control back each frame keeps the game running during a wait of up to 30 seconds;
    // the result is filled in only after the loop.
    while (!transfer->IsDone())
        co_yield NextFrame;
    result->value = HandleHashResponse(transfer->Response());
}

DownloadHashResult GoogleCloudStoragePatchDownloader::HandleHashResponse(const HttpResponse& response)
{
    const std::string platform = downloaderData.Platform();
    const std::int32_t revision = downloaderData.Revision();
    if (response.status == 200)
    {
        HashDownloadCompleted.Raise({platform, revision});
        // A 200 without an ETag is an Error although the completed event was raised: with nothing
        // to compare, the stored patch stays.
        const std::optional<std::string> etag = response.headers.Find(HASH_HEADER_NAME);
        return etag ? DownloadHashResult{etag, ResultType::Success} : DownloadHashResult{};
    }
    // NotFound makes the post-boot check delete the stored patch and roll back, so other failures,
    // such as a 500, must not end up here.
    if (response.status == 404)
    {
        HashDownloadCompletedNoPatchAvailable.Raise({platform, revision});
        return {std::nullopt, ResultType::NotFound};
    }
    // No answer at all, as on a time-out, is an error without an event.
    if (response.status > 0)
        HashDownloadFailed.Raise({platform, revision, response.status, response.reason});
    return {};
}

DownloadPatchResult GoogleCloudStoragePatchDownloader::DownloadPatchSynchronous()
{
    // The worker may still be running once the wait is over, so what it fills is shared with it.
    const auto outcome = std::make_shared<DownloadPatchResult>();
    const HttpRequest request = PatchRequest(TIMEOUT_BLOCKING);
    const Ref<GoogleCloudStoragePatchDownloader> self(this);
    const Ref<WorkerTask> task = Workers::Run([self, outcome, request] {
        self->AssetBundleDownloadStarted.Raise({self->downloaderData.Platform(), self->downloaderData.Revision()});
        *outcome = self->HandlePatchResponse(Http::Fetch(request));
    });

    // The request has the same limit of 5000 ms, but it starts only when the worker gets to it, so
    // the wait needs its own deadline.
    const auto deadline = std::chrono::steady_clock::now() + TIMEOUT_BLOCKING;
    while (!task->HasFinished() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The outcome may be read only once the worker has finished writing it. Before that the answer
    // is an Error, and the worker may still raise its events after this method has returned.
    if (!task->HasFinished())
        return {};
    return *outcome;
}

Routine GoogleCloudStoragePatchDownloader::DownloadPatchBackground(Ref<EnumeratorResult<DownloadPatchResult>> result)
{
    AssetBundleDownloadStarted.Raise({downloaderData.Platform(), downloaderData.Revision()});
    const Ref<HttpTransfer> transfer = Http::Send(PatchRequest(TIMEOUT_NON_BLOCKING));
    while (!transfer->IsDone())
        co_yield NextFrame;
    result->value = HandlePatchResponse(transfer->Response());
}

DownloadPatchResult GoogleCloudStoragePatchDownloader::HandlePatchResponse(const HttpResponse& response)
{
    if (response.status == 200)
        return HandleDownloadSuccess(response);
    if (response.status == 404)
    {
        AssetBundleDownloadCompletedNoPatchAvailable.Raise({downloaderData.Platform(), downloaderData.Revision()});
        return {std::nullopt, ResultType::NotFound};
    }
    if (response.status > 0)
        return HandleRequestError(response.status, response.reason);
    return HandleRequestError(-1, response.error.empty() ? "The request failed" : response.error);
}

DownloadPatchResult GoogleCloudStoragePatchDownloader::HandleDownloadSuccess(const HttpResponse& response)
{
    // Completed says only that the body has arrived; a missing ETag or a failed check below still
    // raises the failed event after it.
    AssetBundleDownloadCompleted.Raise({downloaderData.Platform(), downloaderData.Revision()});
    const std::optional<std::string> etag = response.headers.Find(HASH_HEADER_NAME);
    if (!etag)
        return HandleRequestError(-1, "The answer has no ETag header");

    // The revision is this build's own, which PatchCompatibilityCommand compares after an update.
    // The bytes are copied once and then shared by copies of the patch.
    Patch patch{.hash = etag,
                .applicationRevision = downloaderData.Revision(),
                .assetBundle = std::make_shared<const std::string>(response.body),
                .assetBundleName = downloaderData.AssetBundleName()};
    if (const std::optional<std::string> problem = CheckAuthenticity(patch))
        return HandleRequestError(-1, "The patch failed its authenticity check: " + *problem);
    return {std::move(patch), ResultType::Success};
}

DownloadPatchResult GoogleCloudStoragePatchDownloader::HandleRequestError(std::int32_t statusCode, std::string reason)
{
    AssetBundleDownloadFailed.Raise(
        {downloaderData.Platform(), downloaderData.Revision(), statusCode, std::move(reason)});
    return {};
}

std::optional<std::string> GoogleCloudStoragePatchDownloader::CheckAuthenticity(const Patch& patch)
{
    // A key that is not valid Base64 counts as no key, so the bundle is refused rather than
    // accepted unchecked.
    const std::optional<std::string> key = FromBase64(Settings::Get("HOTFIX_PATCH_PUBLIC_KEY"));
    if (!key || key->empty())
        return "no key to check patches with is set";
    if (!patch.assetBundle || !patch.assetBundleName)
        return "the patch has no bundle";
    return platform::PatchSignature::CheckBundle(*patch.assetBundle, *key, *patch.assetBundleName);
}

} // namespace fizzmere::crash::recovery

#pragma once

#include "core/routine/Routine.h"
#include "crash/recovery/PatchRepository.h"
#include "foundation/fibers/EnumeratorResult.h"

#include <chrono>

namespace fizzmere {
struct HttpRequest;
struct HttpResponse;
} // namespace fizzmere

namespace fizzmere::runtime {
class ISystemInfo;
}

namespace fizzmere::crash::recovery {

/// How a download step ended.
enum class ResultType
{
    Success = 0,
    NotFound = 1,
    Error = 2,
};

struct DownloadHashResult
{
    /// The ETag as the server sent it, quotes and all.
    std::optional<std::string> value;
    ResultType resultType = ResultType::Error;
};

struct DownloadPatchResult
{
    std::optional<Patch> patch;
    ResultType result = ResultType::Error;
};

/// The project's folder on the patch server, which the game ships as the resource "CrashRecovery/ProjectData".
struct ProjectData
{
    static constexpr std::string_view RESOURCE_PATH = "CrashRecovery/ProjectData";

    /// An error when the resource is missing or is not {"ProjectName": TEXT}.
    static ProjectData ReadFromDisk();

    std::string projectName;
};

/// Where this build's patch lives: URL_BASE/PROJECT/VERSION-android-production-CODE.assetbundle.
class DownloaderData
{
public:
    /// The setting HOTFIX_PATCH_URL, without a slash at its end. With none, every request fails at once.
    static std::string URL_BASE();

    DownloaderData(const runtime::ISystemInfo& systemInfo, const ProjectData& projectData);
    DownloaderData(std::string versionName, std::int32_t revision, std::string projectName, std::string urlBase);

    const std::string& VersionName() const { return versionName; }
    std::int32_t Revision() const { return revision; }
    std::string Platform() const { return "android"; }
    std::string Environment() const { return "production"; }
    const std::string& AssetBundleName() const { return assetBundleName; }
    const std::string& PatchUri() const { return patchUri; }

private:
    std::string versionName;
    std::int32_t revision;
    std::string assetBundleName;
    std::string patchUri;
};

/// The version code as a number, which it always is on a phone; 0, with a warning, otherwise.
std::int32_t ParseRevision(const std::string& versionCode);

/// Fetches this build's patch: its ETag by HEAD, the bundle by GET. Every outcome is a result and an event, never an
/// error. The events of the blocking download come from a worker thread.
class IPatchDownloader : public virtual Object
{
public:
    RecoveryEvent<DownloadStarted> AssetBundleDownloadStarted;
    RecoveryEvent<DownloadCompleted> AssetBundleDownloadCompleted;
    RecoveryEvent<DownloadFailed> AssetBundleDownloadFailed;
    RecoveryEvent<DownloadCompleted> AssetBundleDownloadCompletedNoPatchAvailable;
    RecoveryEvent<DownloadStarted> HashDownloadStarted;
    RecoveryEvent<DownloadCompleted> HashDownloadCompleted;
    RecoveryEvent<DownloadCompleted> HashDownloadCompletedNoPatchAvailable;
    RecoveryEvent<DownloadFailed> HashDownloadFailed;

    virtual Routine DownloadHash(Ref<EnumeratorResult<DownloadHashResult>> result) = 0;

    /// Blocks the calling thread for at most the blocking time-out.
    virtual DownloadPatchResult DownloadPatchSynchronous() = 0;

    virtual Routine DownloadPatchBackground(Ref<EnumeratorResult<DownloadPatchResult>> result) = 0;
};

/// The patch server is a plain object store: the requests carry no headers, no query and no credentials, and only
/// 404 means that there is no patch for this build.
class GoogleCloudStoragePatchDownloader : public IPatchDownloader
{
public:
    static constexpr std::string_view HASH_HEADER_NAME = "ETag";
    static constexpr std::chrono::milliseconds TIMEOUT_BLOCKING{5000};
    static constexpr std::chrono::milliseconds TIMEOUT_NON_BLOCKING{30000};

    explicit GoogleCloudStoragePatchDownloader(DownloaderData downloaderData);

    Routine DownloadHash(Ref<EnumeratorResult<DownloadHashResult>> result) override;
    DownloadPatchResult DownloadPatchSynchronous() override;
    Routine DownloadPatchBackground(Ref<EnumeratorResult<DownloadPatchResult>> result) override;

    /// Nothing when the patch's bundle is signed with the key of the setting HOTFIX_PATCH_PUBLIC_KEY for this
    /// patch's object name; else why not. With no key set, no bundle passes.
    static std::optional<std::string> CheckAuthenticity(const Patch& patch);

private:
    HttpRequest PatchRequest(std::chrono::milliseconds timeout) const;
    DownloadHashResult HandleHashResponse(const HttpResponse& response);
    DownloadPatchResult HandlePatchResponse(const HttpResponse& response);
    DownloadPatchResult HandleDownloadSuccess(const HttpResponse& response);
    DownloadPatchResult HandleRequestError(std::int32_t statusCode, std::string reason);

    DownloaderData downloaderData;
};

} // namespace fizzmere::crash::recovery

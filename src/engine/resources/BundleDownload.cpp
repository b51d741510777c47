/*
 * Fetches a bundle by one of three ways, chosen once in the constructor: package and cache fill
 * the outcome at once, and the network leaves a transfer running. While the transfer is set the
 * download is unfinished; IsDone is what takes it away and turns its response into the outcome.
 * Error, bundle and byte count therefore stay empty until IsDone or Wait has seen the end.
 */
#include "engine/resources/BundleDownload.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "engine/EngineLog.h"
#include "engine/net/Http.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/storage/StorageError.h"

namespace fizzmere {

namespace {

std::filesystem::path CacheFile(std::string_view url)
{
    // The hash gives any address a file name of 64 hex digits, without slashes and of fixed
    // length.
    return Folders::Cache() / "bundles" / ToHex(Sha256(url));
}

/// A cache that cannot be changed costs a second download, and no more.
void ChangeCache(const std::function<void()>& change)
{
    try
    {
        change();
    }
    catch (const StorageError& error)
    {
        EngineLog::Warning(error.Message());
    }
}

} // namespace

BundleDownload::BundleDownload(std::string url)
{
    if (url.starts_with("jar:"))
        outcome = LoadPackaged(url);
    else if (IsCached(url))
        outcome = LoadCached(url);
    else
        transfer = Http::Send({.url = std::move(url), .maxResponseSize = AssetBundle::MaxPackedSize});
}

BundleDownload::~BundleDownload()
{
    if (transfer)
        transfer->Cancel();
}

bool BundleDownload::IsCached(std::string_view url)
{
    return Files::Exists(CacheFile(url));
}

std::string BundleDownload::PackagedUrl(std::string_view fileName)
{
    return "jar:file://" + Folders::Installation().native() + "!/assets/" + std::string(fileName);
}

bool BundleDownload::IsDone() const
{
    // The transfer is taken out of the member first, so a response is received only once; the
    // temporary handle keeps it alive during the call.
    if (transfer && transfer->IsDone())
        outcome = Receive(*std::exchange(transfer, nullptr));
    return !transfer;
}

float BundleDownload::Progress() const
{
    return transfer ? transfer->Progress() : 1;
}

void BundleDownload::Wait() const
{
    // IsDone also collects the result, so the transfer is still set whenever the body runs.
    while (!IsDone())
        transfer->Wait();
}

BundleDownload::Outcome BundleDownload::LoadPackaged(const std::string& url)
{
    const std::string package = PackagedUrl("");
    // An address outside this package leaves the name empty, which IsSafeName refuses below.
    const std::string name = url.starts_with(package) ? url.substr(package.size()) : "";
    const std::filesystem::path file = Resources::PackagedBundlesFolder() / name;
    if (!AssetLibrary::IsSafeName(name) || !Files::Exists(file))
        return {.error = "The game's package has no such bundle"};
    return {AssetBundle::LoadFromFile(file)};
}

BundleDownload::Outcome BundleDownload::LoadCached(const std::string& url)
{
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(CacheFile(url));
    // This download ends without a bundle or an error text, but with the entry gone the next one
    // for the address goes to the server.
    if (!bundle)
        ChangeCache([&] { Files::Delete(CacheFile(url)); });
    return {bundle};
}

BundleDownload::Outcome BundleDownload::Receive(const HttpTransfer& transfer)
{
    const HttpResponse& response = transfer.Response();
    if (!response.Succeeded())
        return {.error = response.error};

    const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(response.body, "Downloaded bundle");
    // Only a body that loads is cached. If writing fails, the bundle is still handed out from
    // memory.
    if (bundle)
    {
        ChangeCache([&] {
            const std::filesystem::path file = CacheFile(transfer.Request().url);
            Files::CreateFolder(file.parent_path());
            Files::Write(file, response.body);
        });
    }
    return {.bundle = bundle, .downloadedBytes = std::ssize(response.body)};
}

} // namespace fizzmere

/*
 * Finds a bundle's address by name, downloads it and keeps the loaded bundle in cachedAssetBundles
 * until its users release it. A request has two halves that share a Request: DownloadAssetBundle
 * waits in the caller's fiber, while Fetch runs in the pool and can finish without the caller. The
 * flag requestInProgress makes requests take turns. The background loop goes the same way with a
 * null callback, which leaves cachedAssetBundles untouched.
 */
#include "content/bundles/TextureStreamerAssetBundleManager.h"

#include "content/bundles/AvailableAssetBundles.h"
#include "engine/resources/AssetBundle.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"

#include <fmt/format.h>

namespace fizzmere::content {

namespace {

constexpr float IdleSeconds = 0.5f;

/// Reserved characters stay, and so does "%", lest an address be escaped twice.
std::string EscapeUri(std::string_view url)
{
    constexpr std::string_view forbidden = R"("<>\^`{|})";
    std::string escaped;
    for (const unsigned char byte : url)
    {
        // A space becomes "%20" and the two UTF-8 bytes of "é" become "%C3%A9", while "%20" in the
        // input stays "%20".
        if (byte <= ' ' || byte > '~' || forbidden.find(static_cast<char>(byte)) != forbidden.npos)
            escaped += fmt::format("%{:02X}", byte);
        else
            escaped += static_cast<char>(byte);
    }
    return escaped;
}

} // namespace

Ref<TextureStreamerAssetBundleManager>
TextureStreamerAssetBundleManager::CreateInstance(Ref<IDataProvider> dataProvider,
                                                  Ref<IAssetBundleDownloader> downloader)
{
    const auto manager = New<TextureStreamerAssetBundleManager>(std::move(dataProvider), std::move(downloader));
    instance = manager;
    return manager;
}

TextureStreamerAssetBundleManager::TextureStreamerAssetBundleManager(Ref<IDataProvider> dataProvider,
                                                                     Ref<IAssetBundleDownloader> downloader)
    : dataProvider(std::move(dataProvider)), downloader(std::move(downloader))
{
    // Started in the body, when the members that the routine reads are already set.
    FiberCtrl::Pool().Run(RunInBackground());
}

bool TextureStreamerAssetBundleManager::IsAssetbundelsAvailable() const
{
    return !dataProvider->GetAssetBundleManager()->AvailableAssetBundles().empty();
}

Routine TextureStreamerAssetBundleManager::DownloadAssetBundle(std::string name, Completion callback)
{
    const std::optional<std::string> url = FindUrl(name);
    // An unlisted name fails at once, without waiting for its turn.
    if (!url)
    {
        if (callback)
            callback({.error = "Assetbundle not present in available asset bundles"});
        co_return;
    }

    // The cache is checked only after this wait, because the request ahead may have loaded the
    // same bundle.
    while (requestInProgress)
        co_yield NextFrame;
    if (callback && cachedAssetBundles.contains(name))
    {
        callback({cachedAssetBundles[name].assetBundle});
        co_return;
    }

    const auto request = std::make_shared<Request>(Request{std::move(callback)});
    // Clearing the callback keeps Fetch from calling a requester that is gone. Fetch itself still
    // runs on and frees the turn.
    co_yield Fiber::OnTerminate{[request] { request->callback = nullptr; }};
    // Set before Fetch starts, since Fetch clears it on exit. Set afterwards, it would stay true
    // for good if Fetch ended at once.
    requestInProgress = true;
    FiberCtrl::Pool().Run(Fetch(name, *url, request));
    while (!request->isComplete)
        co_yield NextFrame;
}

Routine TextureStreamerAssetBundleManager::Fetch(std::string name, std::string url, std::shared_ptr<Request> request)
{
    // Registered first, so that the early return below also ends the caller's wait and lets the
    // next request in.
    co_yield Fiber::OnExit{[this, request] {
        request->isComplete = true;
        requestInProgress = false;
    }};

    const auto result = New<EnumeratorResult<DownloadResult>>();
    co_yield downloader->DownloadAssetBundle(url, result);

    // Read after the download, during which the caller may have been terminated. The copy also
    // stays valid if the callback is cleared while it runs.
    const Completion callback = request->callback;
    if (!callback)
        co_return;
    // Stored before the callback runs, so that the callback can already acquire the bundle;
    // ChangeRefCount ignores names that are not in the map.
    if (result->value.Success())
        cachedAssetBundles.try_emplace(name, LoadedBundle{result->value.assetBundle});
    else
        result->value.error.insert(0, "TextureStreamerAssetBundleManager/DownloadAssetInternal. ");
    callback(result->value);
}

Routine TextureStreamerAssetBundleManager::DownloadNonCachedAssetBundles(int levelNumber)
{
    if (std::exchange(updateAssetBundlesInProgress, true))
        co_return;
    // Registered only after the check above, or a refused second call would clear the flag of the
    // pass still running.
    co_yield Fiber::OnExit{[this] { updateAssetBundlesInProgress = false; }};

    for (const auto& [level, name] : TextureStreamerSettings::Instance()->assetBundlesToCacheAtLevelUnlock)
    {
        const std::optional<std::string> url = FindUrl(name);
        // With levelNumber 12, an entry for level 10 is fetched and one for level 15 is left out.
        if (levelNumber >= level && url && !downloader->IsAssetBundleCached(*url))
            co_yield DownloadAssetBundle(name, nullptr);
    }
}

Routine TextureStreamerAssetBundleManager::RunInBackground()
{
    while (true)
    {
        if (dataProvider->PendingDoUpdateAssetBundles())
        {
            // Cleared before the pass, so that a request made while it runs survives and starts
            // another pass.
            dataProvider->SetPendingDoUpdateAssetBundles(false);
            co_yield DownloadNonCachedAssetBundles(dataProvider->FarthestCompletedLevelHumanNumber());
        }
        else
            co_yield FiberHelper::Wait(IdleSeconds);
    }
}

// Escaping here gives the cache check and the download the same address.
std::optional<std::string> TextureStreamerAssetBundleManager::FindUrl(const std::string& name) const
{
    const std::optional<AssetBundleInfo> info = dataProvider->GetAssetBundleManager()->Find(name);
    return info ? std::optional(EscapeUri(info->url)) : std::nullopt;
}

void TextureStreamerAssetBundleManager::ChangeRefCount(const std::string& name, int change)
{
    const auto loaded = cachedAssetBundles.find(name);
    if (loaded == cachedAssetBundles.end())
        return;
    loaded->second.refCount += change;
    // Tested only after a change, so a newly loaded bundle stays at 0 until its first user. Two
    // acquires and two releases count 1, 2, 1, 0, and the last one unloads.
    if (loaded->second.refCount != 0)
        return;
    loaded->second.assetBundle->Unload(AssetBundle::Objects::Destroy);
    cachedAssetBundles.erase(loaded);
}

} // namespace fizzmere::content

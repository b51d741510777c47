/*
 * Fetches asset bundles for map elements and big segment images, and counts the users of the
 * element bundles. A request passes from a Download method to Await, which turns down unknown
 * names and waits for the slot of its kind, and then to Serve, which runs apart from the
 * requester, calls the derived class's Fetch and answers. Element bundles stay in a table, where
 * later requests find them, until releases bring their count to zero. The derived managers differ
 * in how they look up and fetch a name.
 */
#include "map/streaming/MapAssetBundles.h"

#include "analytics/client/ClientErrorEvent.h"
#include "analytics/client/IAnalytics.h"
#include "content/bundles/AutomaticAssetBundles.h"
#include "content/bundles/AvailableAssetBundles.h"
#include "engine/resources/AssetBundle.h"
#include "foundation/fibers/FiberCtrl.h"
#include "map/streaming/LogCategory.h"

namespace fizzmere::map {

using content::DownloadResult;

Weak<MapAutomaticAssetBundleManager> MapAutomaticAssetBundleManager::Instance;
Weak<MapAssetBundleManager> MapAssetBundleManager::Instance;

// Shared by the requester's routine and the one that serves it, so it outlives whichever ends
// first. The slot is a reference into the manager and decides both the queue and the error text.
struct MapAssetBundles::Request
{
    void Answer(const DownloadResult& result) const
    {
        // Calls a copy, because the receiver may end the requester's routine, which empties the
        // callback field while the function is still running.
        if (const Callback receiver = callback)
            receiver(result);
    }

    std::string name;
    Slot& slot;

    /// Empty once the requester has gone.
    Callback callback;
    bool isDone = false;
};

MapAssetBundles::MapAssetBundles(Ref<analytics::IAnalytics> analytics, std::string missingElementError,
                                 std::string missingSegmentError)
    : analytics(std::move(analytics)),
      elementSlot{std::move(missingElementError)},
      segmentSlot{std::move(missingSegmentError)}
{}

int MapAssetBundles::GetMapImageQuadrant(std::string_view imageName)
{
    constexpr std::pair<std::string_view, int> quadrants[] = {{"L1", 2}, {"L0", 1}, {"R1", 4}, {"R0", 3}};
    // A mark counts anywhere in the name, and the first in table order wins: a name with both "R0"
    // and "L1" gives 2.
    for (const auto& [mark, quadrant] : quadrants)
        if (imageName.find(mark) != std::string_view::npos)
            return quadrant;
    return 0;
}

Ref<IMapAssetBundles> MapAssetBundles::Current()
{
    if (MapAssetBundleManager::Instance)
        return MapAssetBundleManager::Instance.Lock();
    return MapAutomaticAssetBundleManager::Instance.Lock();
}

Routine MapAssetBundles::DownloadAssetBundleElement(std::string name, Callback callback)
{
    co_yield Await(std::make_shared<Request>(std::move(name), elementSlot, std::move(callback)));
}

Routine MapAssetBundles::DownloadBigMapSegment(std::string imageName, Callback callback)
{
    co_yield Await(std::make_shared<Request>(std::move(imageName), segmentSlot, std::move(callback)));
}

Routine MapAssetBundles::Await(std::shared_ptr<Request> request)
{
    // An unknown name is answered at once, without waiting for the slot.
    if (!Exists(request->name))
        co_return request->Answer({.error = request->slot.missingError});

    // Set up before the first wait, so a requester that is terminated in the queue or during the
    // download is covered alike.
    co_yield Fiber::OnTerminate{[request] { request->callback = nullptr; }};
    // Nothing yields between the end of this wait and the taking of the slot below, so of several
    // waiting requests only one goes on to download.
    while (request->slot.isBusy)
        co_yield NextFrame;

    // An element's bundle that another request has just fetched is shared; a segment's image is its taker's alone.
    if (const auto loaded = uniqueAssetBundleElementTemplates.find(request->name);
        &request->slot == &elementSlot && loaded != uniqueAssetBundleElementTemplates.end())
        co_return request->Answer({.assetBundle = loaded->second.assetBundle});

    // The download is not the requester's to end: it has to free the slot and unload what nobody wants any more.
    request->slot.isBusy = true;
    FiberCtrl::Pool().Run(Serve(request), true);
    // Waits for its own request rather than for the slot, which another request may have taken
    // again by the time this routine looks.
    while (!request->isDone)
        co_yield NextFrame;
}

Routine MapAssetBundles::Serve(std::shared_ptr<Request> request)
{
    // Registered before the download, so that each return below also frees the slot and ends the
    // wait in Await.
    co_yield Fiber::OnExit{[request] {
        request->isDone = true;
        request->slot.isBusy = false;
    }};

    const auto result = New<EnumeratorResult<DownloadResult>>();
    co_yield Fetch(request->name, result);
    if (!result->value.Success())
        co_return request->Answer({.error = result->value.error});

    // With no receiver left, an element's bundle is not put in the table either, so the next
    // request for it downloads again.
    if (!request->callback)
        co_return result->value.assetBundle->Unload(AssetBundle::Objects::Destroy);

    // Stored before the answer, so that the receiver can already acquire the bundle by name from
    // within its callback. The count starts at 0; downloading alone does not acquire.
    if (&request->slot == &elementSlot)
        uniqueAssetBundleElementTemplates.try_emplace(request->name, AssetBundleInfo{result->value.assetBundle});
    request->Answer(result->value);
}

void MapAssetBundles::AssetBundleElementRefCountChanged(const std::string& name, int change)
{
    const auto loaded = uniqueAssetBundleElementTemplates.find(name);
    if (loaded == uniqueAssetBundleElementTemplates.end())
        return runtime::Log::Warning(streaming::LogCategory, [&] {
            return "This was not supposed to happen. please investigate. (assetbundle should exist at this point) "
                   "prefabName = " +
                   name;
        });

    // Two users bring the count to 2; the first release leaves 1 and keeps the bundle, the second
    // reaches 0 and goes on to unload it.
    loaded->second.refCount += change;
    if (loaded->second.refCount != 0)
        return;

    if (loaded->second.assetBundle->IsLoaded())
        loaded->second.assetBundle->Unload(AssetBundle::Objects::Destroy);
    else
        analytics->LogEvent(analytics::ClientErrorEvent("attemptingToUnloadNullAssetBundle", {name}));
    // The entry goes whether or not the bundle was still loaded, so a later request downloads it
    // anew instead of sharing a dead one.
    uniqueAssetBundleElementTemplates.erase(loaded);
}

MapAutomaticAssetBundleManager::MapAutomaticAssetBundleManager(Ref<content::IExistenceQuerier> existenceQuerier,
                                                               Ref<content::IDownloadRequestFactory> requestFactory,
                                                               Ref<analytics::IAnalytics> analytics)
    : MapAssetBundles(std::move(analytics), "Map Element not present in available asset bundles.",
                      "Big map segment not present in available asset bundles."),
      existenceQuerier(std::move(existenceQuerier)),
      requestFactory(std::move(requestFactory))
{
    Instance = this;
}

bool MapAutomaticAssetBundleManager::IsAssetBundleElementCached(const std::string& name) const
{
    // A name that does not exist counts as not cached, without asking about the cache.
    return Exists(name) && existenceQuerier->IsAssetBundleCached({name});
}

bool MapAutomaticAssetBundleManager::Exists(const std::string& name) const
{
    return existenceQuerier->DoesAssetBundleExist({name});
}

Routine MapAutomaticAssetBundleManager::Fetch(std::string name, Result result)
{
    co_yield requestFactory->CreateRequest({name})->Download(result);
}

MapAssetBundleManager::MapAssetBundleManager(Ref<content::IAvailableAssetBundleHandler> available,
                                             Ref<content::IAssetBundleDownloader> downloader,
                                             Ref<analytics::IAnalytics> analytics)
    : MapAssetBundles(std::move(analytics), "MapViewElement Assetbundle not present in available asset bundles",
                      "Big map segment not present in available asset bundles"),
      available(std::move(available)),
      downloader(std::move(downloader))
{
    Instance = this;
}

bool MapAssetBundleManager::IsAssetBundleElementCached(const std::string& name) const
{
    // The cache is asked by URL, which only the list knows, so a name that has left the list
    // counts as not cached.
    const auto info = available->Find(name);
    return info && downloader->IsAssetBundleCached(info->url);
}

bool MapAssetBundleManager::Exists(const std::string& name) const
{
    return available->Find(name).has_value();
}

Routine MapAssetBundleManager::Fetch(std::string name, Result result)
{
    // The list may have changed while the request waited for its turn.
    if (const auto info = available->Find(name))
        co_yield downloader->DownloadAssetBundle(info->url, result);
    else
        result->value.error = name + " is no longer available";
}

} // namespace fizzmere::map

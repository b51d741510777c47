/*
 * Loads bundles for registered names whenever the listed address differs from the one last loaded.
 * A load pass queues the outdated names, and one processor at a time works off the shared queue,
 * guarded by isLoadingBundlesInQueue. LoadBundle lets go of the old bundle, downloads the new one,
 * records its address and hands it to each registration. Handlers are called inside state changes
 * and may call back into the manager, so the loops that call them run over copies.
 */
#include "content/bundles/ManagedAssetBundleManager.h"

#include "content/bundles/AssetBundleDownloader.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/FiberCtrl.h"
#include "runtime/logging/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::content {

using runtime::Log;
using State = ManagedAssetbundle::State;

namespace {

constexpr runtime::Category LogCategory{runtime::Category::ManagedAssetBundles};

void UnloadKeepingObjects(const ManagedAssetbundle& managed)
{
    if (managed.GetAssetBundle())
        managed.GetAssetBundle()->Unload(AssetBundle::Objects::Keep);
}

} // namespace

ManagedAssetBundleManager::ManagedAssetBundleManager(PauseLoadingCheck pauseLoadingCheck,
                                                     Ref<IAssetBundleDownloader> downloader,
                                                     Ref<IAvailableAssetBundleHandler> available)
    : pauseLoadingCheck(std::move(pauseLoadingCheck)), downloader(std::move(downloader)), available(available)
{
    // The parameter hides the member of the same name here, which is why it is copied into the
    // member and not moved.
    available->AvailableAssetBundlesUpdated.Subscribe(this, &ManagedAssetBundleManager::OnAvailableAssetBundlesUpdated);
}

Ref<ManagedAssetbundle>
ManagedAssetBundleManager::RegisterManagedAssetBundleHandler(const std::string& name,
                                                             Weak<IManagedAssetBundleHandler> handler)
{
    const auto managed = New<ManagedAssetbundle>(name, std::move(handler), this);
    managedAssetBundles[name].push_back(managed);
    // Comes after the push, because the pass walks the names in managedAssetBundles.
    StartLoadPass();
    return managed;
}

void ManagedAssetBundleManager::UnregisterAssetBundleHandler(const std::string& name,
                                                             const Weak<IManagedAssetBundleHandler>& handler)
{
    if (!managedAssetBundles.contains(name) || managedAssetBundles[name].empty())
        return;

    Registrations& registrations = managedAssetBundles[name];
    // The erase may drop the manager's last reference to this registration, and the bundle is
    // unloaded through it below.
    const Ref<ManagedAssetbundle> first = registrations.front();
    std::erase_if(registrations, [&](const Ref<ManagedAssetbundle>& each) { return each->Handler() == handler; });
    // An emptied entry stays in the map, so RegistrationsOf, which uses at, still finds the name
    // if a load is under way.
    if (!registrations.empty())
        return;
    // The name has no registrations now, so the check that all are done holds for an empty set and
    // the bundle goes without force.
    first->UnloadBundle();
    first->SetState(State::NONE);
}

void ManagedAssetBundleManager::FoceReloadAllManagedAssetBundles()
{
    // With no address on record, each listed name counts as outdated, even if its URL is
    // unchanged. The old bundles stay until LoadBundle reaches them.
    loadedManagedAssetBundles.clear();
    StartLoadPass();
}

void ManagedAssetBundleManager::TryAndUnloadManagedAssetBundle(ManagedAssetbundle& managedAssetBundle, bool force)
{
    const Registrations registrations = RegistrationsOf(managedAssetBundle.AssetBundleName());
    const auto isDone = [](const Ref<ManagedAssetbundle>& each) { return each->CurrentState() == State::UNLOAD; };
    // With two handlers, one in UNLOAD and one in CONSUMED, nothing happens yet. Once the second
    // asks as well, both go on to UNLOADED.
    if (!force && !std::ranges::all_of(registrations, isDone))
        return;

    UnloadKeepingObjects(managedAssetBundle);
    for (const Ref<ManagedAssetbundle>& managed : registrations)
    {
        // Forgotten before the state changes, so a handler that hears UNLOADED no longer finds a
        // bundle.
        managed->ForgetBundle();
        managed->SetState(State::UNLOADED);
    }
}

void ManagedAssetBundleManager::OnAvailableAssetBundlesUpdated(const AssetBundleList&)
{
    StartLoadPass();
}

void ManagedAssetBundleManager::StartLoadPass()
{
    FiberCtrl::Pool().Run(LoadManagedAssetBundles());
}

Routine ManagedAssetBundleManager::LoadManagedAssetBundles()
{
    // Walks a copy, since QueueIfOutdated calls handlers, and one of them may register a new name.
    for (const auto& [name, registrations] : decltype(managedAssetBundles)(managedAssetBundles))
        QueueIfOutdated(name);
    co_yield ProcessAssetbundleQueue();
}

void ManagedAssetBundleManager::QueueIfOutdated(const std::string& name)
{
    const std::optional<AssetBundleInfo> info = available->Find(name);
    if (!info)
        return Withdraw(name);
    // The test with contains comes first, because the index operator would add an empty address
    // for an unknown name.
    if (loadedManagedAssetBundles.contains(name) && loadedManagedAssetBundles[name] == info->url)
        return;

    SetStates(name, State::AVAILABLE);
    // A name waits in the queue only once, however many passes find it outdated. LoadBundle looks
    // up the address itself, so the waiting entry also serves a newer one.
    if (std::ranges::count(assetBundleLoadingQueue, name) > 0)
        return;
    // Cached bundles need not wait behind downloads: with A and B queued, a cached C gives C, A,
    // B.
    if (downloader->IsAssetBundleCached(info->url))
        assetBundleLoadingQueue.push_front(name);
    else
        assetBundleLoadingQueue.push_back(name);
}

void ManagedAssetBundleManager::Withdraw(const std::string& name)
{
    // Every handler hears of it while the bundle that they share is still there.
    loadedManagedAssetBundles.erase(name);
    SetStates(name, State::UNAVAILABLE);
    for (const Ref<ManagedAssetbundle>& managed : RegistrationsOf(name))
    {
        UnloadKeepingObjects(*managed);
        managed->ForgetBundle();
    }
}

Routine ManagedAssetBundleManager::ProcessAssetbundleQueue()
{
    // The processor at work takes our names too, and leaves some only if it fails.
    while (isLoadingBundlesInQueue)
    {
        co_yield NextFrame;
        // If a pass queues B while another loads A, the other takes B as well, and this one ends
        // when the queue is empty.
        if (!isLoadingBundlesInQueue && assetBundleLoadingQueue.empty())
            co_return;
    }

    // Nothing yields between the end of the loop and this line, so only one of several waiting
    // passes takes over.
    isLoadingBundlesInQueue = true;
    // If the flag stayed up after a failure, later passes would wait in the loop above for good.
    co_yield Fiber::OnExit{[this] { isLoadingBundlesInQueue = false; }};
    Log::Info(LogCategory,
              fmt::format("[AssetBundleManager](ProcessAssetbundleQueue) {} in queue", assetBundleLoadingQueue.size()));

    while (!assetBundleLoadingQueue.empty())
    {
        // The name stays queued during a pause, so passes don't add it twice and a cached one may
        // still move ahead of it.
        co_yield WaitWhilePaused();
        std::string name = std::move(assetBundleLoadingQueue.front());
        // Removed before the load, so a pass that runs during the download can queue the name
        // again.
        assetBundleLoadingQueue.pop_front();
        co_yield LoadBundle(std::move(name));
    }
}

Routine ManagedAssetBundleManager::LoadBundle(std::string name)
{
    // Looked up anew, as the list may have changed while the name was queued. This copy serves to
    // the end, so the address recorded is the one downloaded.
    const std::optional<AssetBundleInfo> info = available->Find(name);
    if (!info)
    {
        Log::Error(LogCategory, "AssetBundleManager/ProcessAssetbundleQueue - asset bundle did not exist in available "
                                "asset bundles - should never happen. assetBundleToLoad=" +
                                    name);
        co_return;
    }

    // Forced, so the old bundle goes even if handlers have not asked. On a first load there is
    // none, and handlers just see AVAILABLE, UNLOADED, LOADING.
    if (const Registrations registrations = RegistrationsOf(name); !registrations.empty())
        TryAndUnloadManagedAssetBundle(*registrations.front(), true);
    // Erased before the download, so after a failure the next pass finds the name outdated and
    // tries again.
    loadedManagedAssetBundles.erase(name);
    SetStates(name, State::LOADING);

    const auto result = New<EnumeratorResult<DownloadResult>>();
    co_yield downloader->DownloadAssetBundle(info->url, result);
    if (!result->value.Success())
    {
        Log::Info(LogCategory, "AssetBundleManager/LoadAssetBundles - failed to load asset bundle - AssetBundle=" +
                                   result->value.error);
        co_return;
    }

    co_yield WaitWhilePaused();
    Log::Info(LogCategory,
              fmt::format("AssetBundleManager/LoadAssetBundles - asset bundle loaded - AssetBundle= {}, URL={}", name,
                          info->url));
    // Recorded before the hand-out, so a pass that a handler starts from its callback finds the
    // name up to date.
    loadedManagedAssetBundles[name] = info->url;
    HandOut(name, result->value.assetBundle, *info);
}

Routine ManagedAssetBundleManager::WaitWhilePaused()
{
    while (pauseLoadingCheck.isPaused())
        co_yield NextFrame;
}

void ManagedAssetBundleManager::HandOut(const std::string& name, const Ref<AssetBundle>& bundle,
                                        const AssetBundleInfo& info)
{
    Registrations lastFirst = RegistrationsOf(name);
    std::ranges::reverse(lastFirst);
    for (const Ref<ManagedAssetbundle>& managed : lastFirst)
    {
        // A handler called earlier in this loop may have unregistered this one, which the copy
        // does not show.
        if (std::ranges::count(managedAssetBundles[name], managed) == 0)
            continue;
        managed->UpdateAssetBundle(bundle, info);
        // The handler has already been called by now and may have consumed the bundle, so
        // subscribers can meet a state later than AWAITING_CONSUMPTION.
        ManagedAssetBundleIsUpdated.Raise(*managed);
    }
}

void ManagedAssetBundleManager::SetStates(const std::string& name, State state)
{
    for (const Ref<ManagedAssetbundle>& managed : RegistrationsOf(name))
        managed->SetState(state);
}

foundation::SystemBuilder ManagedAssetBundleSystemBuilder()
{
    return [](ManagedAssetBundleManager::PauseLoadingCheck pauseLoadingCheck, Ref<IAssetBundleDownloader> downloader,
              Ref<IAvailableAssetBundleHandler> available) {
        return foundation::Publish<IManagedAssetBundleManager>(
            New<ManagedAssetBundleManager>(std::move(pauseLoadingCheck), downloader, available));
    };
}

} // namespace fizzmere::content

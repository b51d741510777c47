#pragma once

#include "content/bundles/ManagedAssetbundle.h"
#include "core/routine/Routine.h"

#include <deque>
#include <functional>
#include <map>

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::content {

class IAssetBundleDownloader;

/// Loads a watched bundle whenever the backend lists it under a new address, and hands it to its handlers.
class IManagedAssetBundleManager : public virtual Object
{
public:
    Event<ManagedAssetbundle&> ManagedAssetBundleIsUpdated;

    /// The load pass. One also starts with every registration and every new list.
    virtual Routine LoadManagedAssetBundles() = 0;

    /// Does not keep the handler alive.
    virtual Ref<ManagedAssetbundle> RegisterManagedAssetBundleHandler(const std::string& name,
                                                                      Weak<IManagedAssetBundleHandler> handler) = 0;
    virtual void UnregisterAssetBundleHandler(const std::string& name,
                                              const Weak<IManagedAssetBundleHandler>& handler) = 0;

    virtual void FoceReloadAllManagedAssetBundles() = 0;

    /// Unless forced, only when every handler of the name has asked. What was taken from the bundle stays.
    virtual void TryAndUnloadManagedAssetBundle(ManagedAssetbundle& managedAssetBundle, bool force) = 0;
};

class ManagedAssetBundleManager : public IManagedAssetBundleManager
{
public:
    /// While it says yes, no bundle is fetched or handed out.
    struct PauseLoadingCheck
    {
        std::function<bool()> isPaused;
    };

    ManagedAssetBundleManager(PauseLoadingCheck pauseLoadingCheck, Ref<IAssetBundleDownloader> downloader,
                              Ref<IAvailableAssetBundleHandler> available);

    Routine LoadManagedAssetBundles() override;
    Ref<ManagedAssetbundle> RegisterManagedAssetBundleHandler(const std::string& name,
                                                              Weak<IManagedAssetBundleHandler> handler) override;
    void UnregisterAssetBundleHandler(const std::string& name,
                                      const Weak<IManagedAssetBundleHandler>& handler) override;
    void FoceReloadAllManagedAssetBundles() override;
    void TryAndUnloadManagedAssetBundle(ManagedAssetbundle& managedAssetBundle, bool force) override;

private:
    using Registrations = std::vector<Ref<ManagedAssetbundle>>;

    void OnAvailableAssetBundlesUpdated(const AssetBundleList&);
    void StartLoadPass();
    void QueueIfOutdated(const std::string& name);
    void Withdraw(const std::string& name);
    Routine ProcessAssetbundleQueue();
    Routine LoadBundle(std::string name);
    Routine WaitWhilePaused();
    void HandOut(const std::string& name, const Ref<AssetBundle>& bundle, const AssetBundleInfo& info);
    void SetStates(const std::string& name, ManagedAssetbundle::State state);

    /// A copy, since a handler may register or unregister while it is being called.
    Registrations RegistrationsOf(const std::string& name) const { return managedAssetBundles.at(name); }

    PauseLoadingCheck pauseLoadingCheck;
    Ref<IAssetBundleDownloader> downloader;
    Ref<IAvailableAssetBundleHandler> available;
    OrderedMap<std::string, Registrations> managedAssetBundles;
    std::deque<std::string> assetBundleLoadingQueue;
    bool isLoadingBundlesInQueue = false;

    /// The address that each name was last loaded from.
    std::map<std::string, std::string> loadedManagedAssetBundles;
};

foundation::SystemBuilder ManagedAssetBundleSystemBuilder();

} // namespace fizzmere::content

#pragma once

#include "content/bundles/AvailableAssetBundles.h"
#include "engine/resources/AssetBundle.h"

namespace fizzmere::content {

class IManagedAssetBundleHandler;
class IManagedAssetBundleManager;

/// One handler's view of a bundle that the backend lists by name.
class ManagedAssetbundle : public Object
{
public:
    enum class State
    {
        NONE,
        /// Listed, and due to be loaded.
        AVAILABLE,
        UNAVAILABLE,
        /// Also after a failed download, until the next load pass.
        LOADING,
        AWAITING_CONSUMPTION,
        CONSUMED,
        /// The handler is done with the bundle, and others may not be.
        UNLOAD,
        UNLOADED,
        ERROR,
    };

    ManagedAssetbundle(std::string name, Weak<IManagedAssetBundleHandler> handler,
                       Weak<IManagedAssetBundleManager> manager);

    const std::string& AssetBundleName() const { return assetBundleName; }
    State CurrentState() const { return currentState; }
    const Weak<IManagedAssetBundleHandler>& Handler() const { return handler; }

    /// Both are none while no bundle is held.
    const Ref<AssetBundle>& GetAssetBundle() const { return assetBundle; }
    const std::optional<AssetBundleInfo>& GetAssetBundleInfo() const { return assetBundleInfo; }

    template <class T>
    Ref<T> GetAssetFromBundle(std::string_view assetName) const
    {
        return assetBundle->LoadAsset<T>(assetName);
    }

    /// Does nothing unless a bundle awaits consumption. It is unloaded once every handler of the name has asked.
    void ConsumeChanges(bool unload);

private:
    friend class ManagedAssetBundleManager;

    void SetState(State state);
    void UpdateAssetBundle(Ref<AssetBundle> bundle, AssetBundleInfo info);
    void UnloadBundle();
    void ForgetBundle();

    std::string assetBundleName;
    Weak<IManagedAssetBundleHandler> handler;
    Weak<IManagedAssetBundleManager> manager;
    State currentState = State::NONE;
    Ref<AssetBundle> assetBundle;
    std::optional<AssetBundleInfo> assetBundleInfo;
};

class IManagedAssetBundleHandler : public virtual Object
{
public:
    /// Called inside each change. Answer AWAITING_CONSUMPTION, now or later, with ConsumeChanges.
    virtual void OnStateChanged(ManagedAssetbundle& managedAssetBundle, ManagedAssetbundle::State state) = 0;
};

} // namespace fizzmere::content

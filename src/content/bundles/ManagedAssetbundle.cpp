/*
 * Carries one handler's registration through its states and calls the handler on each change. The
 * manager hands in and takes away the bundle, and ConsumeChanges is the handler's way to answer.
 */
#include "content/bundles/ManagedAssetbundle.h"

#include "content/bundles/ManagedAssetBundleManager.h"

namespace fizzmere::content {

ManagedAssetbundle::ManagedAssetbundle(std::string name, Weak<IManagedAssetBundleHandler> handler,
                                       Weak<IManagedAssetBundleManager> manager)
    : assetBundleName(std::move(name)), handler(std::move(handler)), manager(std::move(manager))
{}

void ManagedAssetbundle::ConsumeChanges(bool unload)
{
    if (currentState != State::AWAITING_CONSUMPTION)
        return;
    SetState(State::CONSUMED);
    if (unload)
        UnloadBundle();
}

void ManagedAssetbundle::SetState(State state)
{
    // The new state is in place before the call, so a handler may call ConsumeChanges from inside
    // it. Setting the same state again calls nobody.
    if (std::exchange(currentState, state) != state && handler)
        handler.Lock()->OnStateChanged(*this, state);
}

void ManagedAssetbundle::UpdateAssetBundle(Ref<AssetBundle> bundle, AssetBundleInfo info)
{
    assetBundle = std::move(bundle);
    assetBundleInfo = std::move(info);
    // Set last, because the handler may read the bundle during this call.
    SetState(State::AWAITING_CONSUMPTION);
}

void ManagedAssetbundle::UnloadBundle()
{
    // Must come first, as the manager unloads only when all registrations of the name are in
    // UNLOAD.
    SetState(State::UNLOAD);
    manager->TryAndUnloadManagedAssetBundle(*this, false);
}

void ManagedAssetbundle::ForgetBundle()
{
    assetBundle = nullptr;
    assetBundleInfo.reset();
}

} // namespace fizzmere::content

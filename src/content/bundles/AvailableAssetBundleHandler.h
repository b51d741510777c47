#pragma once

#include "accounts/sync/CloudSynchronizable.h"
#include "cloud/records/AssetBundleRecords.h"
#include "content/bundles/AvailableAssetBundles.h"
#include "runtime/prefs/LocalStorage.h"

namespace fizzmere::cloud {
class IRequestFactory;
class ITargetingParametersHandler;
} // namespace fizzmere::cloud

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::content {

/// Keeps the backend's list of bundles on the device, and refreshes it at the start of each session.
class AvailableAssetBundleHandler : public accounts::CloudSynchronizable<cloud::AssetBundlesGetResult>,
                                    public IAvailableAssetBundleHandler
{
public:
    AvailableAssetBundleHandler(Ref<cloud::IRequestFactory> requestFactory,
                                Ref<cloud::ITargetingParametersHandler> targetingParametersHandler);

    const AssetBundleList& AvailableAssetBundles() const override { return state.availableAssetBundles; }

    cloud::AuthenticationMode GetAuthenticationMode() const override { return cloud::AuthenticationMode::Device; }
    Routine Synchronize(Ref<Result> result) override;
    void OnNewData(const cloud::AssetBundlesGetResult& data) override;

    static void RegisterRecords(TypeModule& module);

private:
    struct PersistableState
    {
        AssetBundleList availableAssetBundles;
        int availableAssetBundlesVersion = 0;

        /// The game's version code at the last start.
        int lastSeenBundleVersion = 0;
    };

    Ref<cloud::IRequestFactory> requestFactory;
    Ref<cloud::ITargetingParametersHandler> targetingParametersHandler;
    Ref<runtime::ILocalStorageObject<PersistableState>> storage;
    PersistableState state;
};

/// Publishes the IAssetBundleDownloader and the IAvailableAssetBundleHandler.
foundation::SystemBuilder AssetBundleSystemBuilder();

} // namespace fizzmere::content

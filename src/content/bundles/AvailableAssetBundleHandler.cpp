/*
 * Keeps a list of bundles in memory and in local storage, and renews it from the backend. The
 * constructor loads the stored state and drops the list when the game's version code has changed.
 * Synchronize sends the version of the list it holds and puts a newer list into its result;
 * OnNewData takes such a list, saves it and then tells the subscribers. The system builder
 * registers the handler with the cloud synchronizer and publishes it beside the downloader.
 */
#include "content/bundles/AvailableAssetBundleHandler.h"

#include "accounts/sync/CloudSynchronizer.h"
#include "analytics/client/IAnalytics.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/request/TargetingParameters.h"
#include "content/bundles/AssetBundleAnalyticsReporter.h"
#include "content/bundles/AssetBundleDownloader.h"
#include "core/text/Numbers.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/logging/Log.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/system_info/SystemInfoHelper.h"

#include <fmt/format.h>

namespace fizzmere::content {

using namespace cloud;
using runtime::Log;

namespace {

constexpr runtime::Category LogCategory{"AssetBundles"};

// A field that the backend leaves out becomes an empty string, so a bundle without a URL still
// enters the list under its name.
AssetBundleInfo ToInfo(const AssetBundleDTO& bundle)
{
    return {bundle.url.value_or(""), bundle.filename.value_or(""), bundle.updatedAt.value_or(""),
            bundle.externalId.value_or("")};
}

} // namespace

void AvailableAssetBundleHandler::RegisterRecords(TypeModule& module)
{
    // The JSON keys belong to the stored form of the state, so changing one cuts the tie to what
    // devices have already saved.
    module.Add<AssetBundleInfo>("VelmoraModules.AssetBundles.AssetBundleInfo")
        .Json("URL", &AssetBundleInfo::url)
        .Json("Filename", &AssetBundleInfo::filename)
        .Json("UpdatedAt", &AssetBundleInfo::updatedAt)
        .Json("ExternalId", &AssetBundleInfo::externalId);
    module.Add<PersistableState>("VelmoraModules.AssetBundles.Persistance.PersistableState")
        .Json("AvailableAssetBundles", &PersistableState::availableAssetBundles)
        .Json("AvailableAssetBundlesVersion", &PersistableState::availableAssetBundlesVersion)
        .Json("LastSeenBundleVersion", &PersistableState::lastSeenBundleVersion);
}

// The state is loaded through the storage, so storage must stay declared before state in the
// class.
AvailableAssetBundleHandler::AvailableAssetBundleHandler(Ref<IRequestFactory> requestFactory,
                                                         Ref<ITargetingParametersHandler> targetingParametersHandler)
    : requestFactory(std::move(requestFactory)),
      targetingParametersHandler(std::move(targetingParametersHandler)),
      storage(runtime::SignedRecord<PersistableState>("AssetBundleManager", "PersistedState")),
      state(storage->Load())
{
    // Bundles are made for one version of the game.
    const int versionCode = ParseNumber<int>(runtime::SystemInfoHelper::BundleVersion());
    // With 41 stored and 42 running, the list is emptied and its version falls back to 0, which
    // the next request then sends. A first start takes the same path, as the stored code is 0 by
    // default.
    if (versionCode != state.lastSeenBundleVersion)
        state = {.lastSeenBundleVersion = versionCode};
    storage->Save(state);
}

Routine AvailableAssetBundleHandler::Synchronize(Ref<Result> result)
{
    const auto request = requestFactory->CreateAssetBundlesGetRequest(
        {state.availableAssetBundlesVersion, targetingParametersHandler->GetTargetingParameters()},
        RequestPriority::Default);
    co_yield request->Execute();

    const auto response = request->GetResponse();
    // Tested before WasSuccessful, so this answer never fills the result. After a failure the
    // result stays empty too, and the list we hold remains in use.
    if (response->GetReturnCode() == ReturnCode::NoErrorAlreadyLatestVersion)
        Log::Info(LogCategory, fmt::format("Available asset bundle list already up to date. Version: {}",
                                           response->GetResult().version));
    else if (response->WasSuccessful())
        result->value = response->GetResult();
}

void AvailableAssetBundleHandler::OnNewData(const AssetBundlesGetResult& data)
{
    Log::Info(LogCategory, [&] {
        return fmt::format("[AssetBundleManager](LoadAvailableAssetBundlesInternalCr) "
                           "PersistedAvailableAssetBundlesVersion={}, latestVersion={}, "
                           "latestAvailableAssetBundles.count={}",
                           state.availableAssetBundlesVersion, data.version,
                           data.assetBundles ? data.assetBundles->size() : 0);
    });
    // An answer without a list changes neither the list nor its version. An empty list does
    // replace the one we hold.
    if (!data.assetBundles)
        return;

    state.availableAssetBundles.clear();
    for (const auto& [name, bundle] : *data.assetBundles)
        state.availableAssetBundles.emplace(name, ToInfo(bundle));
    // List and version change together before the save, so the stored version belongs to the
    // stored list.
    state.availableAssetBundlesVersion = data.version;
    storage->Save(state);
    // Raised last, so that a subscriber who calls Find already gets the new entries.
    AvailableAssetBundlesUpdated.Raise(state.availableAssetBundles);
}

foundation::SystemBuilder AssetBundleSystemBuilder()
{
    return [](Ref<analytics::IAnalytics> analytics, Ref<accounts::ICloudSynchronizer> synchronizer,
              Ref<IRequestFactory> requestFactory, Ref<ITargetingParametersHandler> targetingParameters) {
        const auto handler = New<AvailableAssetBundleHandler>(requestFactory, targetingParameters);
        synchronizer->RegisterCloudSynchronizable(handler, 0);
        const auto downloader = New<AssetBundleDownloader>(New<AssetBundleAnalyticsReporter>(analytics, handler));
        return foundation::Publish<IAssetBundleDownloader, IAvailableAssetBundleHandler>(downloader, handler);
    };
}

} // namespace fizzmere::content

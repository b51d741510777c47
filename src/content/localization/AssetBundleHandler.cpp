/*
 * Passes the texts of a managed asset bundle on to the localization runtime once the bundle awaits
 * consumption, then reports the changes as consumed.
 */
#include "content/localization/AssetBundleHandler.h"

#include "content/bundles/ManagedAssetBundleManager.h"
#include "content/localization/LocalizationRuntime.h"
#include "engine/resources/TextAsset.h"

namespace fizzmere::content {

namespace {

class AssetBundleHandler : public IManagedAssetBundleHandler
{
public:
    explicit AssetBundleHandler(Ref<ILocalizationRuntime> runtime) : runtime(std::move(runtime)) {}

    void OnStateChanged(ManagedAssetbundle& managedAssetBundle, ManagedAssetbundle::State state) override
    {
        if (state != ManagedAssetbundle::State::AWAITING_CONSUMPTION)
            return;
        // The reader borrows the bundle by reference, so it must not outlive this call. A file
        // that is absent reads as empty text, which the runtime takes as no update.
        runtime->UpdateTranslations([&](const std::string& name) {
            const auto file = managedAssetBundle.GetAssetFromBundle<TextAsset>(name + ".json");
            return file ? file->Text() : "";
        });
        // Reached even when the bundle brought nothing usable, as UpdateTranslations returns no
        // result.
        managedAssetBundle.ConsumeChanges(true);
    }

private:
    Ref<ILocalizationRuntime> runtime;
};

} // namespace

Ref<IManagedAssetBundleHandler> BuildAssetBundleHandler(Ref<ILocalizationRuntime> runtime,
                                                        IManagedAssetBundleManager& assetBundleManager)
{
    const auto handler = New<AssetBundleHandler>(std::move(runtime));
    assetBundleManager.RegisterManagedAssetBundleHandler("LocalizedTranslations", handler);
    return handler;
}

} // namespace fizzmere::content

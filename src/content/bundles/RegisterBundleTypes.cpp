/*
 * Registers the bundle types with the type registry, in one package for asset bundles and one for
 * texture streaming. Some types bring their own registration function, and the others are
 * described here field by field.
 */
#include "content/bundles/RegisterBundleTypes.h"

#include "content/bundles/AssetBundleAnalyticsReporter.h"
#include "content/bundles/AssetVersion.h"
#include "content/bundles/AutomaticAssetBundles.h"
#include "content/bundles/AvailableAssetBundleHandler.h"
#include "content/bundles/TextureStreamer.h"
#include "content/bundles/TextureStreamerAssetBundleManager.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::content {

void RegisterBundleTypes(TypeRegistry& registry)
{
    TypeModule& bundles = registry.Package("asset-bundles");
    // The handler registers its own records, because PersistableState is private to it.
    AvailableAssetBundleHandler::RegisterRecords(bundles);
    AssetBundleAnalyticsReporter::RegisterEvents(bundles);
    RegisterAutomaticAssetBundleTypes(bundles);
    // The registered name is independent of the C++ namespace: this type lives in content but is
    // known under MapStreaming.
    bundles.Add<AssetGuidReference>("VelmoraModules.MapStreaming.AssetGuidReference")
        .Field("assetGuid", &AssetGuidReference::assetGuid);
    bundles.Add<AssetVersion>("VelmoraModules.MapStreaming.AssetVersion")
        .Base<Component>()
        .Field("version", &AssetVersion::version)
        .Field("originAsset", &AssetVersion::originAsset);

    using Element = TextureStreamerSettings::TextureStreamerElement;
    TypeModule& streaming = registry.Package("texture-streaming");
    // No name or fields are given here, since TextureStreamer::Describe holds them.
    streaming.Add<TextureStreamer>();
    // The nested type gets a flat name, without that of the settings around it.
    streaming.Add<Element>("TextureStreamerElement")
        .Field("cacheAtLevelNr", &Element::cacheAtLevelNr)
        .Field("assetBundleName", &Element::assetBundleName);
    streaming.Add<TextureStreamerSettings>("TextureStreamerSettings")
        .Attributes(
            runtime::SingletonAssetPath{"Assets/[TextureStreamerSettings]/Resources/TextureStreamerSettings.asset"})
        .Field("assetBundlesToCacheAtLevelUnlock", &TextureStreamerSettings::assetBundlesToCacheAtLevelUnlock);
}

} // namespace fizzmere::content

/*
 * Puts one map element into the scene and takes it out again. Spawn either copies a local template
 * from the streamer's pool at once, or starts a fiber that downloads the element's bundle and
 * copies the asset on arrival. Both paths end in PrepareObject, which places the copy and applies
 * the element's overrides. Despawn undoes whichever path was taken, going by the data that Spawn
 * stored.
 */
#include "map/streaming/MapElementSpawner.h"

#include "content/instantiator/PropertyText.h"
#include "content/instantiator/SerializeProperty.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/types/Member.h"
#include "engine/pool/SpawnPool.h"
#include "engine/resources/AssetBundle.h"
#include "foundation/fibers/Fiber.h"
#include "map/streaming/LogCategory.h"
#include "map/streaming/MapAssetBundles.h"
#include "map/streaming/MapStreamer.h"

namespace fizzmere::map {

void MapElementSpawner::Spawn(const Weak<MapStreamer>& mapStreamer, const MapElementData& element)
{
    streamer = mapStreamer;
    data = element;

    if (data.usingAssetBundle)
    {
        bundles = MapAssetBundles::Current();
        loadFiber = New<Fiber>();
        // The callback holds the spawner weakly and does nothing once that is gone. A download
        // without a bundle leaves spawnedObject null.
        loadFiber->Start(bundles->DownloadAssetBundleElement(
            MapAssetBundles::ElementBundleName(data.templateName),
            [self = Weak<MapElementSpawner>(this)](const content::DownloadResult& result) {
                if (self && result.assetBundle)
                    self->SpawnFromBundle(*result.assetBundle);
            }));
    }
    else if (const Weak<SceneObject> original = streamer->GetLocalTemplateFromName(data.templateName))
    {
        spawnedObject = streamer->GetSpawnPool()->Spawn(original);
        PrepareObject();
    }
}

void MapElementSpawner::Despawn()
{
    // An element can leave the view while its bundle is still downloading. There is then no object
    // and no bundle reference to give back, so only the fiber has to stop.
    Fiber::TerminateIfAble(loadFiber);

    if (const Weak<SceneObject> object = std::exchange(spawnedObject, nullptr))
    {
        if (data.usingAssetBundle)
            object->Destroy();
        else
            streamer->GetSpawnPool()->Despawn(object);
    }
    // Set only after a copy was made, so that each acquire is matched by one release.
    if (std::exchange(holdsBundle, false))
        bundles->ReleaseAssetBundle(MapAssetBundles::ElementBundleName(data.templateName));
}

void MapElementSpawner::SpawnFromBundle(AssetBundle& bundle)
{
    const auto original = bundle.LoadAsset<SceneObject>(data.templateName);
    // The streamer may have gone during the download. Leaving before the acquire means that there
    // is nothing to release later.
    if (!original || !streamer)
        return;

    spawnedObject = Instantiate(original);
    bundles->AcquireAssetBundle(MapAssetBundles::ElementBundleName(data.templateName));
    holdsBundle = true;
    PrepareObject();
}

void MapElementSpawner::PrepareObject() const
{
    spawnedObject->SetParent(streamer->SpawnedContentRoot(), Keep::Local);
    spawnedObject->SetLocalPosition(data.position);
    spawnedObject->SetLocalRotation(data.rotation);
    spawnedObject->SetLocalScale(data.scale);
    spawnedObject->SetLayerRecursively(streamer->Owner()->Layer());
    ApplyOverrides();
}

void MapElementSpawner::ApplyOverrides() const
{
    const Ref<JsonMap> overrides = ParseJsonMap(data.instantiatorDataAsJSON);
    if (!overrides)
        return;

    for (const content::ComponentPropertyInfo& property : content::GetSerializedProperties(*spawnedObject))
    {
        // Matched by property name alone: one entry reaches every listed component that has a
        // property of that name.
        const Any value = overrides->Get(property.propertyInfo->Name());
        if (value.IsNone())
            continue;
        try
        {
            content::SetPropertyFromString(*property.component, *property.propertyInfo, value.ToString());
        }
        catch (const Error& error)
        {
            // Such as a name that an enumeration lacks. One bad value must not cost the map the rest of the element.
            runtime::Log::Warning(streaming::LogCategory,
                                  [&] { return fmt::format("{}: {}", data.templateName, error.what()); });
        }
    }
}

} // namespace fizzmere::map

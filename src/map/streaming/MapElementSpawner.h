#pragma once

#include "core/routine/Routine.h"
#include "map/streaming/MapSettings.h"

namespace fizzmere {
class Fiber;
class SceneObject;
} // namespace fizzmere

namespace fizzmere::map {

class IMapAssetBundles;
class MapStreamer;

/// The object of one element, while that is near the view: a pooled copy of a local template, or a fresh one from the
/// element's bundle. A template that cannot be had leaves the place empty.
class MapElementSpawner : public Object
{
public:
    void Spawn(const Weak<MapStreamer>& mapStreamer, const MapElementData& element);
    void Despawn();

private:
    void SpawnFromBundle(AssetBundle& bundle);
    void PrepareObject() const;
    void ApplyOverrides() const;

    Weak<MapStreamer> streamer;
    MapElementData data;
    Weak<SceneObject> spawnedObject;
    Ref<IMapAssetBundles> bundles;
    Ref<Fiber> loadFiber;
    bool holdsBundle = false;
};

} // namespace fizzmere::map

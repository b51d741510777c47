#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/SceneObject.h"
#include "map/streaming/MapSettings.h"
#include "ui/panels/OverlapCheckers.h"

#include <functional>
#include <map>
#include <optional>

namespace fizzmere {
class Camera;
class SpawnPool;
} // namespace fizzmere
namespace fizzmere::ui {
class UIScrollablePanel;
}

namespace fizzmere::map {

class IMapStreamerCollection;
class MapDotBase;
class MapElementSpawner;
class MapRuntimeRoot;

/// Builds a map inside the scroll panel on its object, and keeps only the elements near the view alive. A frame costs
/// what changes in it, whatever the size of the map.
class MapStreamer : public Component
{
public:
    class IDataProvider : public virtual Object
    {
    public:
        /// The index of the last dot to show.
        virtual int MaxAvailableLevel() const = 0;
    };

    using SpawnFilter = std::function<bool(const MapElementData&)>;

    static void Describe(TypeBuilder<MapStreamer>& type);

    Event<MapDotBase&> MapDotClicked;

    /// How far above and below the view elements exist.
    float preloadMargin = 0;

    /// From 1 up, the segments are drawn on this layer by a camera of their own.
    int backgroundLayer = 0;

    std::string mapSegmentNumberFormat = "D3";
    float mapSegmentOverlapY = 0.05f;

    /// While set, no element comes or goes.
    bool disableSpawning = false;

    /// Once. Without a data provider the whole map shows and there is no end piece. Elements follow with the next
    /// update.
    void Initialize(const MapIdentifier& map, IMapStreamerCollection& collection,
                    const Weak<IDataProvider>& dataProvider = nullptr, SpawnFilter spawnFilter = {});
    void HandleMainMapViewBackFromPool();

    const MapIdentifier& GetMapIdentifier() const { return mapIdentifier; }
    const Ref<MapSettings>& GetMapSettings() const { return mapSettings; }
    const Weak<SpawnPool>& GetSpawnPool() const { return spawnPool; }
    const Weak<SceneObject>& SpawnedContentRoot() const { return spawnedContentRoot; }
    Weak<ui::UIScrollablePanel> ScrollPanel() const;
    /// How high its setup paints the map; 0 until the map is built.
    float PaintedHeight() const;
    Weak<SceneObject> GetLocalTemplateFromName(const std::string& name) const;

    /// An index beyond either end gives the dot at that end.
    Vector3 GetDotPosition(int dotIndex) const;

    void FocusCameraOnLevel(int dotIndex);
    Routine FocusCameraOnLevel(int dotIndex, float duration, AnimationCurve curve);
    Routine FocusCameraBetweenTwoLevels(int startDotIndex, int endDotIndex, float duration, AnimationCurve curve);

    void ForceRespawn();
    void DespawnAll();

    /// Every filter is asked, but only the last one's answer counts.
    void AddSpawnFilter(SpawnFilter filter);
    void RemoveAllSpawnFilters() { spawnFilters.clear(); }

    void DebugMapDotClick(const Weak<MapDotBase>& dot) const;

private:
    /// An index into the view setup's elements.
    using ElementIndex = std::size_t;

    void Update() override { SpawnOrDespawnElements(); }
    void OnDestroyed() override;

    // What is worked out once per start (the run-time setup, MapStreamerRuntimeSetup): which dots may show, where the
    // end piece stands and how high the content is.
    void FillDataVisibility(int maxAvailableLevel);
    void SpawnEndPiece(int lastDotIndex);
    void GenerateMapsegments();
    void GenerateMapSegment(const std::string& imageName, int size, Vector3 center) const;
    void CopyFixedContent(const MapRuntimeRoot& contentTemplate);

    void SpawnOrDespawnElements();
    bool MaySpawnElement(ElementIndex element) const;
    void HandleScrollPanelClicked(const Weak<SceneObject>& hit);

    Routine InitializeBackgroundCameraAndSegments();
    void SyncBackgroundCameraToViewLayerCamera();

    MapIdentifier mapIdentifier;
    Ref<MapSettings> mapSettings;
    Ref<MapViewSetup> viewSetup;
    Vector2 totalContentSize;
    std::map<std::string, Ref<SceneObject>> templatesByName;
    Weak<SpawnPool> spawnPool;
    Weak<SceneObject> spawnedContentRoot;
    Weak<Camera> backgroundCamera;

    std::vector<SpawnFilter> spawnFilters;
    std::vector<bool> elementDataVisibility;
    std::optional<ui::Overlap1DChecker<ElementIndex>> overlapChecker;
    std::map<ElementIndex, Ref<MapElementSpawner>> spawnedObjects;
};

} // namespace fizzmere::map

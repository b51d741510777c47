/*
 * Builds a scrolling map once, then creates and drops its elements as the view moves. Initialize
 * works out which dots may show and how high the content is, lays down the background and the
 * fixed content, and fills overlapChecker, without which nothing is streamed. Each update asks
 * that checker what entered or left the window around the view and keeps one MapElementSpawner per
 * live element. Elements go by their index in the view setup's list, which elementDataVisibility
 * and spawnedObjects share, so that list must keep its order and size.
 */
#include "map/streaming/MapStreamer.h"

#include "core/Error.h"
#include "core/text/Numbers.h"
#include "core/types/TypeBuilder.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "foundation/fibers/FiberCtrl.h"
#include "map/elements/MapDot.h"
#include "map/streaming/MapElementSpawner.h"
#include "map/streaming/MapRuntimeRoot.h"
#include "map/streaming/MapSegment.h"
#include "map/streaming/MapStreamerCollection.h"
#include "runtime/tools/AssetPathUtility.h"
#include "ui/views/UIView.h"
#include "ui/views/UIViewManager.h"

#include <cmath>
#include <numeric>

namespace fizzmere::map {

using namespace ui;

namespace {

constexpr float DefaultDotZ = -10;
constexpr float DepthPerRow = 0.01f;

struct SideTile
{
    const char* suffix;

    /// From the segment's centre, in side tiles.
    float x, y;
};
// Side tiles are half a segment wide. For a segment of 1000 they measure 500 and sit 750 to the
// left and right of its centre, so they begin at its edge, 500 out. Two of them, 250 above and
// below the centre, cover its height.
constexpr SideTile sideTiles[] = {
    {"_L0", -1.5f, 0.5f}, {"_L1", -1.5f, -0.5f}, {"_R0", 1.5f, 0.5f}, {"_R1", 1.5f, -0.5f}};

} // namespace

void MapStreamer::Describe(TypeBuilder<MapStreamer>& type)
{
    type.Name("MapStreamer")
        .Base<Component>()
        .Field("mapIdentifier", &MapStreamer::mapIdentifier)
        .Field("preloadMargin", &MapStreamer::preloadMargin)
        .Field("backgroundLayer", &MapStreamer::backgroundLayer)
        .Field("mapSegmentNumberFormat", &MapStreamer::mapSegmentNumberFormat)
        .Field("mapSegmentOverlapY", &MapStreamer::mapSegmentOverlapY);
}

// Building

void MapStreamer::Initialize(const MapIdentifier& map, IMapStreamerCollection& collection,
                             const Weak<IDataProvider>& dataProvider, SpawnFilter spawnFilter)
{
    // The checker doubles as the mark of a finished build, since it is filled only further down.
    if (overlapChecker)
        throw Error("A map streamer builds its map only once");

    mapIdentifier = map;
    mapSettings = collection.GetMapSettingsFromMapIdentifier(map);
    viewSetup = collection.GetMapViewSetupFromMapIdentifier(map);
    if (!mapSettings || !viewSetup)
        throw Error(fmt::format("The map \"{}\" lacks its settings or its view setup", map.ToString()));
    AddSpawnFilter(std::move(spawnFilter));

    const Ref<MapRuntimeRoot> contentTemplate = collection.GetMapRuntimeRoot(map);
    // Keyed by object name: of two templates with the same name, the later one wins.
    for (const Weak<SceneObject>& original : contentTemplate->templatesUsedFromLocalAssets)
        templatesByName[original->Name()] = original.Lock();

    const Weak<UIScrollablePanel> panel = ScrollPanel();
    spawnedContentRoot = SceneObject::Create("[Spawned Content Root]", panel->ScrollRoot());
    spawnPool = SpawnPool::Create("_poolRoot_" + map.ToString());
    spawnPool->Owner()->SetParent(Owner());

    const std::vector<MapElementData>& elements = viewSetup->mapElementData;
    totalContentSize = viewSetup->totalContentSize;
    elementDataVisibility.assign(elements.size(), true);
    if (dataProvider)
    {
        // This needs templatesByName filled, to tell dots from other elements. The end piece then
        // sets the content height, from which GenerateMapsegments counts its rows, so the three
        // steps must keep this order.
        FillDataVisibility(dataProvider->MaxAvailableLevel());
        SpawnEndPiece(dataProvider->MaxAvailableLevel());
    }
    if (mapSettings->autogenerateMapsegments)
        GenerateMapsegments();
    CopyFixedContent(*contentTemplate);
    // Segments and fixed content joined the scroll root after this object was made, so it is moved
    // back to the last place.
    spawnedContentRoot->SetSiblingIndex(panel->ScrollRoot()->ChildCount() - 1);
    panel->ScrollRoot()->SetLayerRecursively(Owner()->Layer());

    std::vector<ElementIndex> indices(elements.size());
    std::iota(indices.begin(), indices.end(), 0);
    // An element counts as the vertical span between its bottom and top edges; its horizontal
    // place plays no part in streaming.
    overlapChecker.emplace(std::move(indices),
                           [&](ElementIndex i) { return Vector2(elements[i].bottomEdge, elements[i].topEdge); });

    panel->OnContentClicked.Subscribe(this, &MapStreamer::HandleScrollPanelClicked);
    panel->PrepareOptimization();
    // The panel's checker must know what is in view now, or a jump would not report those segments as leaving.
    panel->UpdateCellVisibility();
    panel->SetTotalContentSize(totalContentSize.x, totalContentSize.y);

    if (backgroundLayer > 0)
        FiberCtrl::Pool().Run(InitializeBackgroundCameraAndSegments());
}

float MapStreamer::PaintedHeight() const
{
    // Taken from the setup because totalContentSize may include the end piece.
    return viewSetup ? viewSetup->totalContentSize.y : 0;
}

void MapStreamer::HandleMainMapViewBackFromPool()
{
    ScrollPanel()->SetTotalContentSize(totalContentSize.x, totalContentSize.y);
}

void MapStreamer::OnDestroyed()
{
    if (const auto& views = UIViewManager::Instance(); views && backgroundLayer > 0)
        views->OnScreenChanged.UnsubscribeAll(this);

    // Local elements die with the pool; only bundles need giving back.
    for (const auto& [element, spawner] : std::exchange(spawnedObjects, {}))
        if (viewSetup->mapElementData[element].usingAssetBundle)
            spawner->Despawn();
}

// Dots are numbered in the order of the element list, and elements from bundles are not counted.
// With a last level of 2, dots 0, 1 and 2 may show and later ones may not. Elements that are not
// dots stay allowed.
void MapStreamer::FillDataVisibility(int maxAvailableLevel)
{
    int dotIndex = 0;
    for (ElementIndex i = 0; i < elementDataVisibility.size(); ++i)
    {
        const MapElementData& element = viewSetup->mapElementData[i];
        const auto original = element.usingAssetBundle ? nullptr : GetLocalTemplateFromName(element.templateName);
        if (original && original->GetComponent<MapDotBase>())
            elementDataVisibility[i] = dotIndex++ <= maxAvailableLevel;
    }
}

void MapStreamer::SpawnEndPiece(int lastDotIndex)
{
    const auto original = Resources::Require<RuntimeEndPiece>(
        runtime::AssetPathUtility::AssetPathToResourcePath(mapSettings->endPieceTemplatePath));

    // The cover has to be opaque by the height at which the painted map ends.
    const Vector2 paintedSize = viewSetup->totalContentSize;
    // With a painted height of 5000 and the opaque child at 300, a last dot at 4900 is lowered to
    // 4700, so the cover is opaque from 5000 up. A dot at 2000 keeps its height.
    float y = GetDotPosition(lastDotIndex).y;
    if (y < paintedSize.y)
        y = std::min(y, paintedSize.y - original->lowestFullyOpaquePosition->LocalPosition().y);

    Instantiate(original->Owner(), spawnedContentRoot)
        ->SetLocalPosition({paintedSize.x / 2, y, original->Owner()->Position().z});
    // The content now ends a set height above the cover's origin, whatever the painted height, so
    // scrolling stops there.
    totalContentSize.y = y + mapSettings->endPieceVisibleHeight;
}

void MapStreamer::GenerateMapsegments()
{
    const int size = static_cast<int>(totalContentSize.x);
    // The width is also the divisor for the row count below.
    if (size < 1)
        throw Error(fmt::format("The map \"{}\" has no width", mapIdentifier.ToString()));

    const int sideSize = size / 2;
    // The extra row covers the remainder: a width of 1000 and a height of 2500 give 3 rows. A
    // height of exactly 2000 gives 3 as well.
    const int rows = static_cast<int>(std::floor(totalContentSize.y / size)) + 1;
    for (int i = 0; i < rows; ++i)
    {
        // Rows are named from startAtMapIndex but placed from the bottom: starting at 2, the
        // lowest segment takes the image of row 2.
        const int row = mapSettings->startAtMapIndex + i;
        const std::string name = mapSettings->imageFileBaseName + "_" +
                                 FormatInteger(mapSettings->ImageIndexOfRow(row), mapSegmentNumberFormat);
        // Each row is set mapSegmentOverlapY closer to the one below than its size would put it,
        // so neighbours overlap slightly. With a size of 1000, an overlap of 0.05 and numbering
        // from 0, row 1 is centred at 1499.95 instead of 1500. The depth step keeps overlapping
        // rows at different depths.
        const Vector3 center{size * 0.5f, size * (i + 0.5f) - mapSegmentOverlapY * row, row * DepthPerRow};

        GenerateMapSegment(name, size, center);
        if (mapSettings->hasSideTiles)
            for (const SideTile& tile : sideTiles)
                GenerateMapSegment(name + tile.suffix, sideSize,
                                   center + Vector3(tile.x * sideSize, tile.y * sideSize, 0));
    }
}

void MapStreamer::GenerateMapSegment(const std::string& imageName, int size, Vector3 center) const
{
    const Weak<SceneObject> object = SceneObject::Create("Autogenerated_" + imageName, ScrollPanel()->ScrollRoot());
    object->SetLocalPosition(center);

    const Weak<MapSegment> segment = object->AddComponent<MapSegment>();
    segment->SetSize(Vector2(static_cast<float>(size)));
    segment->mapIdentifier = mapIdentifier;
    // Handed over directly, so the segment need not look them up by its identifier.
    segment->mapSettings = mapSettings;
    segment->imageName = imageName;
    segment->imagePath = mapSettings->ImageResourceFolder();
}

void MapStreamer::CopyFixedContent(const MapRuntimeRoot& contentTemplate)
{
    // The template places its children from the map's centre, while the scroll root counts from a
    // corner. In a template of 1000 by 4000, a child at (0, 0) lands at (500, 2000).
    const Vector3 center(GetElementSize(contentTemplate) / 2.0f, 0);
    for (const Weak<SceneObject>& child : contentTemplate.Owner()->Children())
    {
        const Weak<SceneObject> copy = Instantiate(child, ScrollPanel()->ScrollRoot());
        copy->SetLocalPosition(child->LocalPosition() + center);
        for (const Weak<MapSegment>& segment : copy->GetComponentsInChildren<MapSegment>())
            segment->mapSettings = mapSettings;
    }
}

// Dots

Weak<UIScrollablePanel> MapStreamer::ScrollPanel() const
{
    return Owner()->GetComponent<UIScrollablePanel>();
}

Vector3 MapStreamer::GetDotPosition(int dotIndex) const
{
    // Those of the elements that are streamed. The settings' own view setup is the same one, unless the two came from
    // different places, as when a download holds a view setup but no settings.
    const std::vector<Vector3>& dots = viewSetup->dotPositions;
    // Without this check, the clamp below would get an upper bound of -1.
    if (dots.empty())
        return {0, 0, DefaultDotZ};

    // With three dots, index 7 gives the last one and index -1 the first.
    Vector3 position = dots[std::clamp(dotIndex, 0, static_cast<int>(dots.size()) - 1)];
    // NaN marks a dot that has no depth of its own.
    if (std::isnan(position.z))
        position.z = DefaultDotZ;
    return position;
}

void MapStreamer::FocusCameraOnLevel(int dotIndex)
{
    const Weak<UIScrollablePanel> panel = ScrollPanel();
    // The scroll offset runs against the content: a dot at height 1200 needs a vertical offset of
    // -1200. The horizontal offset stays as it is.
    panel->JumpToTarget({panel->ActualScrollOffset().x, -GetDotPosition(dotIndex).y});
}

Routine MapStreamer::FocusCameraOnLevel(int dotIndex, float duration, AnimationCurve curve)
{
    // With the same dot at both ends, the midpoint is that dot's own height.
    co_yield FocusCameraBetweenTwoLevels(dotIndex, dotIndex, duration, std::move(curve));
}

Routine MapStreamer::FocusCameraBetweenTwoLevels(int startDotIndex, int endDotIndex, float duration,
                                                 AnimationCurve curve)
{
    const Weak<UIScrollablePanel> panel = ScrollPanel();
    // Dots at 1000 and 1400 centre the view on 1200.
    const float y = (GetDotPosition(startDotIndex).y + GetDotPosition(endDotIndex).y) / 2;
    panel->SetScrollAnimated({panel->ActualScrollOffset().x, -y}, duration, std::move(curve));
    co_yield panel->WaitForScrollAnimation();
}

void MapStreamer::HandleScrollPanelClicked(const Weak<SceneObject>& hit)
{
    // A click on something other than a dot passes null on, which DebugMapDotClick ignores.
    if (hit)
        DebugMapDotClick(hit->GetComponent<MapDotBase>());
}

void MapStreamer::DebugMapDotClick(const Weak<MapDotBase>& dot) const
{
    if (dot)
        MapDotClicked.Raise(*dot);
}

// Streaming

Weak<SceneObject> MapStreamer::GetLocalTemplateFromName(const std::string& name) const
{
    const auto found = templatesByName.find(name);
    return found != templatesByName.end() ? found->second : nullptr;
}

void MapStreamer::AddSpawnFilter(SpawnFilter filter)
{
    // Initialize passes an empty filter by default, and calling an empty std::function would
    // throw.
    if (filter)
        spawnFilters.push_back(std::move(filter));
}

void MapStreamer::ForceRespawn()
{
    // The window may have moved since the last frame: what left it goes now, and all that is in it comes back new.
    SpawnOrDespawnElements();
    DespawnAll();
    // A cleared checker reports all that is in the window as entering, which brings the elements
    // back in the call below.
    if (overlapChecker)
        overlapChecker->Clear();
    SpawnOrDespawnElements();
}

void MapStreamer::DespawnAll()
{
    // This leaves overlapChecker as it is, so elements still in the window are not reported as
    // new. That is why ForceRespawn clears the checker as well.
    for (const auto& [element, spawner] : std::exchange(spawnedObjects, {}))
        spawner->Despawn();
}

void MapStreamer::SpawnOrDespawnElements()
{
    if (disableSpawning || !overlapChecker)
        return;

    // The scroll root moves against the view: at a height of -3000, the view is centred on 3000.
    // With a panel 1000 high and a margin of 200, the reach is 700 and the window runs from 2300
    // to 3700.
    const float center = -ScrollPanel()->ScrollRoot()->LocalPosition().y;
    const float reach = GetElementSize(*this).y / 2 + preloadMargin;

    // Only each element's last report counts, so that a long jump does not spawn all that it passes.
    std::map<ElementIndex, bool> changes;
    const auto record = [&](ElementIndex element, bool isInside) { changes[element] = isInside; };
    // Check is repeated until it returns false; for each element, record overwrites what an
    // earlier pass said.
    while (overlapChecker->Check({center - reach, center + reach}, record))
        continue;

    // Those that leave go first, for those that come to reuse their objects.
    for (const auto& [element, isInside] : changes)
        if (!isInside)
            if (const auto leaving = spawnedObjects.extract(element))
                leaving.mapped()->Despawn();

    for (const auto& [element, isInside] : changes)
    {
        // An element refused here is not asked about again until the checker next reports it as
        // entering, so a changed filter needs ForceRespawn to take effect on what is in view. The
        // check for an existing spawner keeps a live one from being replaced without its Despawn.
        if (!isInside || spawnedObjects.contains(element) || !MaySpawnElement(element))
            continue;
        const auto spawner = New<MapElementSpawner>();
        spawnedObjects[element] = spawner;
        spawner->Spawn(this, viewSetup->mapElementData[element]);
    }
}

bool MapStreamer::MaySpawnElement(ElementIndex element) const
{
    // Dots beyond the last available level are refused before any filter is asked.
    if (!elementDataVisibility[element])
        return false;
    bool isAllowed = true;
    for (const SpawnFilter& filter : spawnFilters)
        isAllowed = filter(viewSetup->mapElementData[element]);
    return isAllowed;
}

// The background camera

Routine MapStreamer::InitializeBackgroundCameraAndSegments()
{
    // The view gets its layer, and puts all its objects on it, only after it has loaded.
    co_yield NextFrame;
    // The routine runs on a shared pool, not on this component, so the map may have been destroyed
    // during the wait.
    if (IsDestroyed())
        co_return;

    // Inactive ones are included because the panel deactivates the segments that are out of view.
    for (const Weak<MapSegment>& segment : Owner()->GetComponentsInChildren<MapSegment>(Inactive::Include))
        segment->Owner()->SetLayerRecursively(backgroundLayer);
    SyncBackgroundCameraToViewLayerCamera();
    UIViewManager::Instance()->OnScreenChanged.Subscribe(this, &MapStreamer::SyncBackgroundCameraToViewLayerCamera);
}

void MapStreamer::SyncBackgroundCameraToViewLayerCamera()
{
    const Weak<UIView> view = Owner()->GetComponentInParent<UIView>(Inactive::Include);
    const Weak<Camera> viewCamera = view ? view->ViewCamera() : nullptr;
    // Without a view or a camera nothing is set up yet; the next screen change tries again.
    if (!viewCamera)
        return;

    // Made once, as a child of the view's camera, so that it moves along with it. Later calls only
    // copy the settings again.
    if (!backgroundCamera)
        backgroundCamera = SceneObject::Create("BackgroundCamera", viewCamera->Owner())->AddComponent<Camera>();
    backgroundCamera->orthographicSize = viewCamera->orthographicSize;
    backgroundCamera->nearClipPlane = viewCamera->nearClipPlane;
    backgroundCamera->farClipPlane = viewCamera->farClipPlane;
    backgroundCamera->viewport = viewCamera->viewport;
    backgroundCamera->clearMode = viewCamera->clearMode;
    backgroundCamera->backgroundColor = viewCamera->backgroundColor;
    backgroundCamera->targetTexture = viewCamera->targetTexture;
    // The camera sees this one layer only. The remainder keeps the shift below LayerCount.
    backgroundCamera->cullingMask = LayerMask(1u << (backgroundLayer % SceneObject::LayerCount));
    backgroundCamera->depth = static_cast<float>(backgroundLayer);
}

} // namespace fizzmere::map

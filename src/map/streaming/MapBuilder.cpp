/*
 * Creates the dots of a map and fits each new instance to the frame it is placed in. A builder is
 * given an instantiator and a dot index, picks the gate or the plain template by the level's
 * metadata, and has PlaceDot create the instance and give it its level. The two builders differ in
 * where the levels and templates come from. Both return false, and create nothing, for an index
 * past the last level.
 */
#include "map/streaming/MapBuilder.h"

#include "core/Checked.h"
#include "core/types/TypeBuilder.h"
#include "level/data/MainLevelDatabase.h"
#include "map/elements/MapDot.h"
#include "popups/widgets/AnimatedButton.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::map {

namespace {

// A level is a gate when its metadata is of the gate type; the cast gives nothing for other types.
bool IsGate(const level::LevelDatabase& levels, int dotIndex)
{
    return static_cast<bool>(As<level::GateMetaData>(levels.GetLevel(dotIndex).GetLevelMetaData()));
}

void PlaceDot(MapInstantiator& instantiator, const Weak<SceneObject>& original, int dotIndex)
{
    // The order matters: the prefab must be set before the instance is made from it, and the
    // MapDot is looked up on the finished instance.
    instantiator.SetPrefab(original);
    instantiator.CreateInstance();
    instantiator.GetInstance<MapDot>()->SetLevelId(dotIndex);
}

} // namespace

void MapInstantiator::Describe(TypeBuilder<MapInstantiator>& type)
{
    type.Name("MapInstantiator").Base<Instantiator>().Field("useAssetBundle", &MapInstantiator::useAssetBundle);
}

Weak<ui::UIElement> MapInstantiator::Element() const
{
    return Owner()->GetComponent<ui::UIElement>();
}

Vector2 MapInstantiator::Size() const
{
    const auto element = Element();
    return element ? element->Size() : Vector2(1);
}

// The size passes one way or the other between the instantiator's element and the instance's. A
// frame with a valid size, say 200 by 100, imposes it on the instance; otherwise the frame takes
// over the instance's size. If either lacks a UIElement, both stay as they are.
void MapInstantiator::CreateInstance()
{
    Instantiator::CreateInstance();
    const auto frame = Element();
    const auto placed = GetInstance<ui::UIElement>();
    if (!frame || !placed)
        return;

    placed->SetSizeFlags(ui::UIAutoSizing::AllCorners);
    if (frame->SizeIsValid())
        placed->SetSizeAndDoLayout(frame->Size());
    else
        frame->SetSize(placed->Size());
}

void MapBuilderBase::Describe(TypeBuilder<MapBuilderBase>& type)
{
    type.Name("MapBuilderBase")
        .Base<Component>()
        .Field("mapIdentifier", &MapBuilderBase::mapIdentifier)
        .Field("mapSegmentsRoot", &MapBuilderBase::mapSegmentsRoot)
        .Field("dotsRoot", &MapBuilderBase::dotsRoot)
        .Field("segmentsQuantity", &MapBuilderBase::segmentsQuantity)
        .Field("deactivateObjectsInMapTemplate", &MapBuilderBase::deactivateObjectsInMapTemplate)
        .Field("showPortraitBorderGizmos", &MapBuilderBase::showPortraitBorderGizmos)
        .Field("componentsToRemoveInTemplate", &MapBuilderBase::componentsToRemoveInTemplate)
        .Field("mapViewSetup", &MapBuilderBase::mapViewSetup)
        .Field("mapSettings", &MapBuilderBase::mapSettings)
        .Field("mapRootPositionY", &MapBuilderBase::mapRootPositionY)
        .Field("dotTemplates", &MapBuilderBase::dotTemplates);
}

void MapBuilder::Describe(TypeBuilder<MapBuilder>& type)
{
    type.Name("MapBuilder")
        .Base<MapBuilderBase>()
        .Field("dotTemplate", &MapBuilder::dotTemplate)
        .Field("gateTemplate", &MapBuilder::gateTemplate)
        .Field("database", &MapBuilder::database);
}

// Goes by the builder's own database and ignores the one passed in.
bool MapBuilder::ConfigureMapInstantiatorForDot(MapInstantiator& instantiator, int dotIndex,
                                                const level::LevelDatabase&) const
{
    // With 10 level stubs, indices 0 to 9 get a dot and 10 is refused. This comes first because
    // IsGate looks the level up by the same index.
    if (dotIndex >= std::ssize(database->LevelStubs()))
        return false;
    PlaceDot(instantiator, IsGate(*database, dotIndex) ? gateTemplate : dotTemplate, dotIndex);
    return true;
}

void MapBuilderPuzzle::Describe(TypeBuilder<MapBuilderPuzzle>& type)
{
    type.Name("MapBuilderPuzzle")
        .Base<MapBuilderBase>()
        .Field("mapDotTemplates", &MapBuilderPuzzle::mapDotTemplates)
        .Field("farthestUnlockedLevel", &MapBuilderPuzzle::farthestUnlockedLevel);
}

bool MapBuilderPuzzle::ConfigureMapInstantiatorForDot(MapInstantiator& instantiator, int dotIndex,
                                                      const level::LevelDatabase& levels) const
{
    if (dotIndex >= std::ssize(levels.LevelStubs()))
        return false;
    // The list's order is fixed: the plain dot's template at 0, the gate's at 1. Its entries are
    // components, so the object to copy is their owner.
    PlaceDot(instantiator, At(mapDotTemplates, IsGate(levels, dotIndex) ? 1 : 0)->Owner(), dotIndex);
    // Has to follow PlaceDot, since the button belongs to the new instance. A template without an
    // AnimatedButton is accepted.
    if (const auto button = instantiator.GetInstance<popups::AnimatedButton>())
        button->SetConstantWobble(false);
    return true;
}

} // namespace fizzmere::map

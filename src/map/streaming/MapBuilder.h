#pragma once

#include "content/instantiator/Instantiator.h"
#include "map/streaming/MapSettings.h"

// The builders that put a map's dots and elements together from its level database.

namespace fizzmere::ui {
class UIElement;
}
namespace fizzmere::level {
class LevelDatabase;
class MainLevelDatabase;
} // namespace fizzmere::level

// For authoring: these put the dots on a map before its view setup is written. The running game never calls them.
namespace fizzmere::map {

class MapDot;

/// A placement whose copy fills the element on its own object, if it has one.
class MapInstantiator : public content::Instantiator
{
public:
    static void Describe(TypeBuilder<MapInstantiator>& type);

    /// The element on its own object, if any.
    Weak<ui::UIElement> Element() const;

    /// (1, 1) without an element.
    Vector2 Size() const;
    void CreateInstance() override;

    bool useAssetBundle = false;
};

class MapBuilderBase : public Component
{
public:
    static void Describe(TypeBuilder<MapBuilderBase>& type);

    /// Makes the instantiator create that dot. False, with nothing made, for an index past the levels.
    virtual bool ConfigureMapInstantiatorForDot(MapInstantiator& instantiator, int dotIndex,
                                                const level::LevelDatabase& levels) const = 0;

    MapIdentifier mapIdentifier;
    Weak<SceneObject> mapSegmentsRoot;
    Weak<SceneObject> dotsRoot;
    int segmentsQuantity = 620;
    bool deactivateObjectsInMapTemplate = false;
    bool showPortraitBorderGizmos = true;
    std::vector<Weak<Component>> componentsToRemoveInTemplate;
    Ref<MapViewSetup> mapViewSetup;
    Ref<MapSettings> mapSettings;
    float mapRootPositionY = 0;
    std::vector<Weak<SceneObject>> dotTemplates;
};

/// For the main map. It goes by its own database, whichever it is given.
class MapBuilder : public MapBuilderBase
{
public:
    static void Describe(TypeBuilder<MapBuilder>& type);

    bool ConfigureMapInstantiatorForDot(MapInstantiator& instantiator, int dotIndex,
                                        const level::LevelDatabase& levels) const override;

    Weak<SceneObject> dotTemplate;
    Weak<SceneObject> gateTemplate;
    Ref<level::MainLevelDatabase> database;
};

class MapBuilderPuzzle : public MapBuilderBase
{
public:
    static void Describe(TypeBuilder<MapBuilderPuzzle>& type);

    bool ConfigureMapInstantiatorForDot(MapInstantiator& instantiator, int dotIndex,
                                        const level::LevelDatabase& levels) const override;

    /// That of a level, then that of a gate.
    std::vector<Weak<MapDot>> mapDotTemplates;
    int farthestUnlockedLevel = 1;
};

} // namespace fizzmere::map

#pragma once

#include "engine/scene/SceneObject.h"
#include "map/MapIdentifier.h"
#include "ui/widgets/UIElement.h"

#include <vector>

// The components of the templates that a map is built from.
namespace fizzmere::map {

/// On the root of a map's content template, whose children are the fixed content, placed from the map's centre.
class MapRuntimeRoot : public Component
{
public:
    MapIdentifier mapIdentifier;

    /// Elements name these by their objects' names.
    std::vector<Weak<SceneObject>> templatesUsedFromLocalAssets;
};

/// On the cover that lies over the map beyond the last available level.
class RuntimeEndPiece : public Component
{
public:
    /// From this child's height up, nothing of the map shows through.
    Weak<SceneObject> lowestFullyOpaquePosition;
};

class EndPiece : public Component
{
public:
    /// The field, or else the element on the same object, which is then remembered.
    Weak<ui::UIElement> UIElement()
    {
        if (!element)
            element = Owner()->GetComponent<ui::UIElement>();
        return element;
    }

    Weak<ui::UIElement> element;
};

/// Marks a map's extent while it is being authored.
class MapBounds : public Component
{
public:
    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (max + min) * 0.5f; }

    Vector2 max;
    Vector2 min;
};

} // namespace fizzmere::map

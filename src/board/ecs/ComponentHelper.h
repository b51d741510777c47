#pragma once

#include "core/object/Ref.h"

#include <string_view>
#include <type_traits>

// The board's component classes in slot order, and the making of components by number, name or entity JSON.

namespace fizzmere::board_view {
class Renderable;
class Transform2d;
class Velocity;
} // namespace fizzmere::board_view

namespace fizzmere::board {

class Entity;
class IComponent;

template <class... Types>
struct ComponentOrder
{
    static constexpr int Count = sizeof...(Types);

    template <class T>
    static consteval int IndexOf()
    {
        static_assert((std::is_same_v<T, Types> || ...), "Add the component to AllComponents.");
        int index = 0;
        static_cast<void>(((std::is_same_v<T, Types> || (++index, false)) || ...));
        return index;
    }
};

/// Every component class, in slot order. The order is behaviour: a removed entity leaves its systems slot by slot.
using AllComponents =
    ComponentOrder<class Attacker, class AttackHitPieceCreator, class AutoAttacker, class BoardPosition, class Cage,
                   class Cell, class CellElement, class CellLayer, class Clickable, class Collectable,
                   class CollectableTarget, class CollectGoal, class CollectSlot, class Colorable, class Container,
                   class DelayedAction, class Gravity, class Healable, class Health, class Hittable,
                   class HittableColorer, class HittableSpawner, class Identifiable, class Matchable,
                   class PieceCreator, class PieceMerger, class Power, class Rotatable, class Spawner, class Spreadable,
                   class Teleport, board_view::Renderable, board_view::Transform2d, board_view::Velocity>;

/// Numbers the component classes, and makes components by number, by name and from entity JSON.
class ComponentHelper
{
public:
    static constexpr int NumberOfComponents = AllComponents::Count;
    static constexpr int NoIndex = -1;

    template <class T>
    static constexpr int Id = AllComponents::IndexOf<T>();

    /// NoIndex when no component class has this name.
    static int FindTypeIndex(std::string_view name);
    static std::string_view GetTypeName(int index);

    static Ref<IComponent> CreateComponent(int index);

    /// Null when no component class has this name. Text that is no JSON object leaves the class defaults.
    static Ref<IComponent> DeserializeComponentFromJson(std::string_view name, std::string_view json);

    /// An entity of no world with just the components that the text names, or null for empty text.
    static Ref<Entity> CreateEntityFromJson(std::string_view json);

    /// Replaces all components by those that the text names. Empty text changes nothing.
    static void UpdateEntityComponentsFromJson(Entity& entity, std::string_view json);
};

} // namespace fizzmere::board

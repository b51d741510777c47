#pragma once

#include "board/ecs/System.h"
#include "core/math/Vector.h"

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::board_view {

/// Spreads the board's elements over a band of depths: by layer, then lower over higher and left over right.
/// It must run after everything that moves them.
class ZSorterSystem : public board::System
{
public:
    void SetComponentTypes(board::ComponentList& types) override;
    void EntityAdded(board::Entity& entity) override;
    void EntityRemoved(board::Entity& entity) override;
    void Update(float dt) override;

private:
    struct SortKey
    {
        /// Null for an entity that is not drawn. Those sort first.
        SceneObject* object = nullptr;
        /// The object's local position, its depth included.
        Vector3 position;
        int layer = 0;
        int index = 0;
        bool inFront = false;

        board::Entity* entity = nullptr;

        bool IsBehind(const SortKey& other) const;
        bool operator==(const SortKey&) const = default;
    };

    struct Entry
    {
        SortKey key;

        /// Whether the entry may now be behind the one before it: it or its neighbour there has changed, come or
        /// gone since the latest sort. Every other entry is still in order with that neighbour.
        bool mayBeBehind = true;
    };

    static SortKey KeyOf(board::Entity& entity);
    void MarkAfter(std::size_t index);
    void Sort();

    /// One for each entity, in the order of the latest update, and those that have joined since at the end.
    std::vector<Entry> entries;

    /// Whether the keys are as the latest update left them, in order and with the depths that it gave: while no entity
    /// has come, gone or moved since, they are in order and at their depths already.
    bool isSettled = false;
};

} // namespace fizzmere::board_view

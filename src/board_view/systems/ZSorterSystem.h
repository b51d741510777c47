#pragma once

#include "board/ecs/System.h"
#include "board/rules/components/Cell.h"
#include "core/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::board_view {

class Renderable;

/// Spreads the board's elements over a band of depths: by layer, then lower over higher and left over right.
/// It must run after everything that moves them.
///
/// It looks only at the elements that have told it of a change since its latest update: their copy, its position or
/// depth, their front flag, layer or place in the cell.
class ZSorterSystem : public board::System, board::ElementOrderWatcher
{
public:
    void SetComponentTypes(board::ComponentList& types) override;
    void EntityAdded(board::Entity& entity) override;
    void EntityRemoved(board::Entity& entity) override;
    void Update(float dt) override;

    /// The entity's key may have changed: it is looked at again at the next update.
    void MarkReordered(Renderable& renderable);

private:
    struct SortKey
    {
        static constexpr std::int64_t Undrawn = std::numeric_limits<std::int64_t>::min();

        /// A key is behind every key of a higher rank; keys of one rank are ordered by position, then place in the
        /// cell. The rank grows with the layer, the contained ones at the front, and then with the front flag.
        static constexpr std::int64_t Rank(int layer, bool inFront)
        {
            const std::int64_t layerRank =
                layer == board::CellLayer::Contained ? std::numeric_limits<int>::max() : layer;
            return layerRank * 2 + (inFront ? 1 : 0);
        }

        /// Null for an entity that is not drawn. Those sort first, with the rank Undrawn.
        SceneObject* object = nullptr;
        /// The object's local position, its depth included.
        Vector3 position;
        int index = 0;
        std::int64_t rank = Undrawn;

        board::Entity* entity = nullptr;

        bool IsBehind(const SortKey& other) const;
        bool operator==(const SortKey&) const = default;
    };

    struct Entry
    {
        SortKey key;
        /// The entity's own; null once the entity has left, until the next update closes the gap.
        Renderable* renderable = nullptr;

        /// Whether the entry may now be behind the one before it: it or its neighbour there has changed, come or
        /// gone since the latest sort. Every other entry is still in order with that neighbour.
        bool mayBeBehind = true;
    };

    static SortKey KeyOf(board::Entity& entity);
    void ElementOrderChanged(board::Entity& element) override;
    void Leave(Renderable& renderable);
    void CloseGaps();
    void MarkAfter(std::size_t index);
    void Sort();
    void PutAt(const Entry& entry, std::size_t index);
    void MarkDepthsStale(std::size_t from, std::size_t to);
    void SetDepths();

    /// One for each entity, in the order of the latest update, and those that have joined since at the end.
    std::vector<Entry> entries;

    /// Those whose keys may have changed since the latest update, each once.
    std::vector<Renderable*> reordered;
    /// How many entries have left since the latest update.
    std::size_t gaps = 0;

    /// Whether the keys are as the latest update left them, in order and with the depths that it gave: while no entity
    /// has come, gone or moved since, they are in order and at their depths already.
    bool isSettled = false;

    /// The entries whose depth may differ from their place: those that moved in the list or changed.
    std::size_t staleFrom = 0;
    std::size_t staleTo = 0;
    /// The first drawn entry and the number drawn, when the depths were last given.
    std::size_t firstDrawnBefore = 0;
    std::size_t drawnBefore = 0;
};

} // namespace fizzmere::board_view

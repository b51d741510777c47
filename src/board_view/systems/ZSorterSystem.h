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
    void Update(float dt) override;

private:
    struct SortKey
    {
        /// Null for an entity that is not drawn. Those sort first.
        SceneObject* object = nullptr;
        Vector2 position;
        int layer = 0;
        int index = 0;
        bool inFront = false;

        bool IsBehind(const SortKey& other) const;
    };

    static SortKey KeyOf(const board::Entity& entity);
    void Sort();

    /// One for each entity, valid within an update.
    std::vector<SortKey> keys;
};

} // namespace fizzmere::board_view

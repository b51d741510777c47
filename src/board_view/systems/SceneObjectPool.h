#pragma once

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <vector>

namespace fizzmere::board_view {

/// Keeps inactive copies of one template for reuse.
class SceneObjectPool
{
public:
    SceneObjectPool(Ref<SceneObject> prefab, int batchSize) : prefab(std::move(prefab)), batchSize(batchSize) {}

    void Alloc(int amount);

    /// The copy that was stored last: active, at scale 1, and without a parent.
    Weak<SceneObject> Instantiate();
    void Destroy(const Weak<SceneObject>& instance);

    /// Makes that many copies more, one at each MakeReserved, and stores them behind the others: Instantiate takes
    /// one only when no other copy is stored, as a copy made then would be.
    void ReserveLater(int count) { toReserve += std::max(count, 0); }
    /// False when no reserved copy is left to make.
    bool MakeReserved();

    /// Destroys the stored copies, and makes no reserved ones.
    void Clear();

private:
    Ref<SceneObject> prefab;
    int batchSize;
    int toReserve = 0;
    std::vector<Weak<SceneObject>> instances;
};

} // namespace fizzmere::board_view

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

    /// Makes copies, one at each MakeReserved, until that many are stored, and stores them behind the others:
    /// Instantiate takes one only when no other copy is stored, as a copy made then would be.
    void ReserveLater(int count) { reservedUpTo = std::max(reservedUpTo, count); }
    /// False when no reserved copy is left to make.
    bool MakeReserved();

    /// Destroys the stored copies, and makes no reserved ones.
    void Clear();

private:
    Ref<SceneObject> prefab;
    int batchSize;
    int reservedUpTo = 0;
    std::vector<Weak<SceneObject>> instances;
};

} // namespace fizzmere::board_view

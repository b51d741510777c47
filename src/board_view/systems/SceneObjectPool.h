#pragma once

#include "engine/scene/SceneObject.h"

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

    /// Destroys the stored copies.
    void Clear();

private:
    Ref<SceneObject> prefab;
    int batchSize;
    std::vector<Weak<SceneObject>> instances;
};

} // namespace fizzmere::board_view

/*
 * Keeps inactive copies as a stack: Destroy pushes at the back and Instantiate pops there, so the
 * copy stored last is reused first. Fresh copies enter through Destroy too, which leaves them
 * inactive and without a parent.
 */
#include "board_view/systems/SceneObjectPool.h"

namespace fizzmere::board_view {

void SceneObjectPool::Alloc(int amount)
{
    for (int i = 0; i < amount; ++i)
        Destroy(prefab->Copy());
}

Weak<SceneObject> SceneObjectPool::Instantiate()
{
    // Unloading the scene takes stored copies with it.
    while (!instances.empty() && !instances.back())
        instances.pop_back();
    // A batch size of zero or less still yields one copy, so back() below has something to return.
    if (instances.empty())
        Alloc(std::max(batchSize, 1));

    const Weak<SceneObject> instance = instances.back();
    instances.pop_back();
    instance->SetActive(true);
    instance->SetLocalScale(Vector3(1));
    return instance;
}

void SceneObjectPool::Destroy(const Weak<SceneObject>& instance)
{
    instance->SetActive(false);
    instance->SetParent(nullptr, Keep::Local);
    instances.push_back(instance);
}

bool SceneObjectPool::MakeReserved()
{
    // Only living copies may count towards reservedUpTo.
    std::erase_if(instances, [](const Weak<SceneObject>& instance) { return !instance; });
    if (std::ssize(instances) >= reservedUpTo)
    {
        reservedUpTo = 0;
        return false;
    }
    const Weak<SceneObject> copy = prefab->Copy();
    copy->SetActive(false);
    instances.insert(instances.begin(), copy);
    return true;
}

void SceneObjectPool::Clear()
{
    reservedUpTo = 0;
    // The list is emptied before the first copy is destroyed.
    for (const Weak<SceneObject>& instance : std::exchange(instances, {}))
    {
        if (instance)
            instance->Destroy();
    }
}

} // namespace fizzmere::board_view

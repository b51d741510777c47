/*
 * Keeps the list of root objects and walks it in order for searches; unloading and final teardown
 * walk a copy instead, since DestroyNow takes each root off the live list.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/HookScheduler.h"
#include "engine/time/Time.h"

namespace fizzmere {

Weak<SceneObject> Scene::Find(std::string_view name)
{
    for (const Ref<SceneObject>& root : Roots())
    {
        if (!root->IsActiveSelf())
            continue;
        if (root->Name() == name)
            return root;
        if (Weak<SceneObject> found = root->FindDescendant(name, Inactive::Skip))
            return found;
    }
    return nullptr;
}

void Scene::Unload()
{
    // A root that a destroy hook adds meanwhile is not in the copy, so it stays.
    for (const Ref<SceneObject>& root : std::vector(Roots()))
        if (!root->keptAcrossScenes)
            root->DestroyNow();
    Time::MarkSceneLoad();
}

std::vector<Ref<SceneObject>>& Scene::MutableRoots()
{
    // Never freed, so static destructors can still reach the list.
    static auto& roots = *new std::vector<Ref<SceneObject>>();
    return roots;
}

Component* Scene::Search(const SceneObject::Matcher& matches, Inactive inactive)
{
    // FindInChildren does not check the object it starts from, so inactive roots are skipped here.
    for (const Ref<SceneObject>& root : Roots())
        if (inactive == Inactive::Include || root->IsActiveSelf())
            if (Component* found = root->FindInChildren(matches, inactive))
                return found;
    return nullptr;
}

void Scene::DestroyEverything()
{
    // Destroy hooks may call on singletons that are gone, which then come back; a few rounds settle that.
    constexpr int maxRounds = 8;
    for (int round = 0; round < maxRounds && !Roots().empty(); ++round)
    {
        const std::vector newestFirst(Roots().rbegin(), Roots().rend());
        for (const Ref<SceneObject>& root : newestFirst)
            root->DestroyNow();
    }
    // Comes last because the hooks run above may still queue entries, which keep their components
    // alive.
    HookScheduler::Instance().Clear();
}

} // namespace fizzmere

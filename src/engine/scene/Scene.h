#pragma once

#include "engine/scene/SceneObject.h"

namespace fizzmere {

/// The root objects, and searches through all of them in hierarchy order.
class Scene
{
public:
    /// The live list: change nothing while walking it.
    static const std::vector<Ref<SceneObject>>& Roots() { return MutableRoots(); }

    /// The first active object of that name.
    static Weak<SceneObject> Find(std::string_view name);

    template <class T>
    static std::vector<Weak<T>> FindComponents(Inactive inactive = Inactive::Skip)
    {
        std::vector<Weak<T>> found;
        Search(SceneObject::CollectInto(found), inactive);
        return found;
    }

    template <class T>
    static Weak<T> FindComponent(Inactive inactive = Inactive::Skip)
    {
        T* found = nullptr;
        Search(SceneObject::Catch(found), inactive);
        return found;
    }

    /// Makes way for the next scene: destroys, at once, every root that is not kept across scenes.
    static void Unload();

private:
    friend class Engine;
    friend class SceneObject;

    static std::vector<Ref<SceneObject>>& MutableRoots();
    static Component* Search(const SceneObject::Matcher& matches, Inactive inactive);
    static void DestroyEverything();
};

} // namespace fizzmere

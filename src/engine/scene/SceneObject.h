#pragma once

#include "core/Any.h"
#include "core/math/Vector.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

// The objects of the scene: their transforms, children and components.

namespace fizzmere {

/// Whether a search also enters objects that are switched off.
enum class Inactive
{
    Skip,
    Include,
};

/// Which transform values survive a change of parent.
enum class Keep
{
    World,
    Local,
};

/// A named node of the scene, with a transform, ordered children and components.
///
/// Its parent, or the scene, owns it; everybody else holds a Weak, which reads empty once it is destroyed.
/// A template is a tree outside the scene: it is never active, runs no hook, and is owned by whoever loaded it.
class SceneObject final : public Object
{
public:
    static constexpr int LayerCount = 32;

    /// An active object at its parent's origin, on layer 0. Under a template it becomes part of the template.
    static Weak<SceneObject> Create(std::string name = {}, const Weak<SceneObject>& parent = {});
    [[nodiscard]] static Ref<SceneObject> CreateTemplate(std::string name);

    /// Puts a deep copy, with the same name and local transform, into the scene or under `parent`. Described fields
    /// are copied; references into the tree point into the copy, and others stay. See also Instantiate().
    Weak<SceneObject> Copy(const Weak<SceneObject>& parent = {}) const;
    [[nodiscard]] Ref<SceneObject> CopyAsTemplate() const;

    /// At the end of the frame (after `seconds` of game time), or at once. Takes the children that it has by then.
    /// Destroying twice is harmless.
    void Destroy(float seconds = 0);
    void DestroyNow();

    /// Whether it will be gone after this frame because Destroy() was called on it or on an ancestor.
    bool IsDoomed() const;

    /// A root object with this mark survives Scene::Unload().
    void KeepAcrossScenes() { keptAcrossScenes = true; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    /// The names from the root down, joined by "/".
    std::string Path() const;
    std::string ToString() const override { return name; }

    int Layer() const { return layer; }
    void SetLayer(int value);
    void SetLayerRecursively(int value);

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    bool IsTemplate() const;

    // Hierarchy

    Weak<SceneObject> Parent() const { return parent; }

    /// Makes it the last child of `newParent`, or a root of the scene.
    void SetParent(const Weak<SceneObject>& newParent, Keep keep = Keep::World);

    /// True for the object itself too.
    bool IsChildOf(const SceneObject& ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    Weak<SceneObject> Child(int index) const;

    /// A snapshot, so the tree may change while it is walked.
    std::vector<Weak<SceneObject>> Children() const;

    /// The live lists, for walks that change nothing and must not allocate.
    const std::vector<Ref<SceneObject>>& ChildList() const { return children; }
    const std::vector<Ref<Component>>& ComponentList() const { return components; }
    /// Whether any of its components is a Renderer, so that the frame's walk need not look at the others.
    bool HasRenderers() const { return rendererCount > 0; }
    /// How many components it has gained so far: a search among them that found nothing still holds while this stays.
    std::uint32_t ComponentsAdded() const { return componentsAdded; }

    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    /// A child by name, or a descendant by a path such as "Frame/Title", active or not. The empty path is itself.
    Weak<SceneObject> Find(std::string_view path) const;

    /// The first descendant of that name, depth first.
    Weak<SceneObject> FindDescendant(std::string_view wanted, Inactive inactive = Inactive::Include) const;

    // Transform. Angles are degrees, applied about z, then x, then y. An axis of scale 0 inverts to 0.

    Vector3 LocalPosition() const { return localPosition; }
    Quaternion LocalRotation() const { return localRotation; }
    Vector3 LocalEulerAngles() const { return ToEulerAngles(localRotation); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vector3 value);
    void SetLocalRotation(Quaternion value);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEulerAngles(degrees)); }
    void SetLocalScale(Vector3 value);

    /// Hears of every change to the local position, whoever makes it: for one that keeps the object where it wants it
    /// and need not look again while nobody else has moved it.
    class PositionWatcher
    {
    public:
        virtual void LocalPositionChanged(const SceneObject& object, Vector3 before) = 0;

    protected:
        ~PositionWatcher() = default;
    };

    /// One at a time, or null. The watcher must take itself off before it goes.
    void SetPositionWatcher(PositionWatcher* watcher) { positionWatcher = watcher; }

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return ToEulerAngles(Rotation()); }

    /// The product of the scales; exact unless a rotation lies between unequal ones.
    Vector3 WorldScale() const;
    void SetPosition(Vector3 value);
    void SetRotation(Quaternion value);
    void SetEulerAngles(Vector3 degrees) { SetRotation(FromEulerAngles(degrees)); }

    /// Kept until the object or an ancestor moves, and then made again when it is next asked for.
    const Matrix& LocalToWorld() const { return localToWorldIsStale ? MakeLocalToWorld() : localToWorld; }
    Matrix WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Components. T is a class or an interface. Searches in children and parents include the object itself,
    // active or not.

    template <class T, class... Args>
    Weak<T> AddComponent(Args&&... args)
    {
        const Ref<T> component = New<T>(std::forward<Args>(args)...);
        Attach(component);
        return component;
    }
    Weak<Component> AddComponent(const Type& type);

    template <class T>
    Weak<T> GetComponent() const
    {
        // Looked for all the time, as components find their companions: each is cast once, straight.
        for (const Ref<Component>& component : components)
            if (T* const found = dynamic_cast<T*>(component.Get()))
                return found;
        return nullptr;
    }

    template <class T>
    Weak<T> GetOrAddComponent()
    {
        const Weak<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    template <class T>
    Weak<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const
    {
        T* found = nullptr;
        FindInParents(Catch(found), inactive);
        return found;
    }

    template <class T>
    Weak<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const
    {
        T* found = nullptr;
        FindInChildren(Catch(found), inactive);
        return found;
    }

    template <class T>
    std::vector<Weak<T>> GetComponents() const
    {
        std::vector<Weak<T>> found;
        FindComponent(CollectInto(found));
        return found;
    }

    template <class T>
    std::vector<Weak<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const
    {
        std::vector<Weak<T>> found;
        FindInChildren(CollectInto(found), inactive);
        return found;
    }

    /// The first component whose registered class is assignable to `type`.
    Weak<Component> GetComponent(const Type& type) const;

    // Messages call the described method of that name, which takes the argument or nothing, on every component of an
    // active object. Both tell whether anyone received it.

    bool SendMessage(std::string_view method, const Any& argument = {});
    bool BroadcastMessage(std::string_view method, const Any& argument = {});

    static void Describe(TypeBuilder<SceneObject>& type);

private:
    friend Access;
    friend class Component;
    friend class Scene;
    friend class TreeCopier;

    /// Answers true to end a search at that component.
    using Matcher = std::function<bool(Component&)>;

    explicit SceneObject(std::string name);
    ~SceneObject() override;

    /// Ends a search at the first component of that class, and keeps it cast, so that it is not cast again.
    template <class T>
    static Matcher Catch(T*& found)
    {
        return [&found](Component& component) { return (found = dynamic_cast<T*>(&component)) != nullptr; };
    }

    template <class T>
    static Matcher CollectInto(std::vector<Weak<T>>& found)
    {
        return [&found](Component& component) {
            if (auto* match = dynamic_cast<T*>(&component))
                found.emplace_back(match);
            return false;
        };
    }

    Component* FindComponent(const Matcher& matches) const;
    Component* FindInParents(const Matcher& matches, Inactive inactive) const;
    Component* FindInChildren(const Matcher& matches, Inactive inactive) const;

    void Attach(const Ref<Component>& component);
    std::vector<Ref<SceneObject>>* Siblings() const;
    void Unlink();
    void RefreshActive();
    void PropagateActive(std::vector<Ref<Component>>& affected);
    void AnnounceDestruction();
    void Expire();
    void InvalidateTransform();
    const Matrix& MakeLocalToWorld() const;

    std::string name;
    SceneObject* parent = nullptr;
    std::vector<Ref<SceneObject>> children;
    std::vector<Ref<Component>> components;
    int rendererCount = 0;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1};
    mutable Matrix localToWorld;
    mutable bool localToWorldIsStale = true;

    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool isSceneRoot = false;
    bool keptAcrossScenes = false;
    PositionWatcher* positionWatcher = nullptr;
    bool doomed = false;
    bool dying = false;
    std::uint32_t componentsAdded = 0;
};

/// Copies a scene object, or the owner of a component, and returns the counterpart of `original` in the copy.
template <template <class> class Handle, class T>
Weak<T> Instantiate(const Handle<T>& original, const Weak<SceneObject>& parent = {})
{
    if constexpr (std::is_same_v<T, SceneObject>)
        return original->Copy(parent);
    else
        return original->Owner()->Copy(parent)->template GetComponent<T>();
}

} // namespace fizzmere

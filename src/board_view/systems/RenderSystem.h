#pragma once

#include "board/ecs/System.h"
#include "core/object/Event.h"

#include <unordered_map>
#include <vector>

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::board {
class EntityPrefabDatabase;
}

namespace fizzmere::board_view {

class Renderable;
class SceneObjectPool;

/// A scene component, on a piece's template or below it, that shows some of the piece's state.
/// Objects are pooled, so one visual serves many entities in turn.
class IVisualComponent : public virtual Object
{
public:
    virtual void Create(board::Entity& entity) = 0;

    /// Ends what Create began: the visual's Destroy, under another name, since a scene component's Destroy removes the
    /// component itself. The entity has lost its rule components by now.
    virtual void Release() = 0;
};

/// Gives every drawn entity a copy of its template's scene object, and keeps the copy in place.
class RenderSystem : public board::System
{
public:
    RenderSystem(Ref<board::EntityPrefabDatabase> database, bool usePooling);

    /// With a new or reused object, before it is bound to its entity: the moment to give it a parent.
    Event<const Weak<SceneObject>&> ObjectInstantiated;

    /// With an object that is about to be released.
    Event<const Weak<SceneObject>&> ObjectDestroyed;

    const Ref<board::EntityPrefabDatabase>& Database() const { return database; }

    /// The pools serve every world of the process, and only the first call makes them.
    void CreatePools();

    /// Destroys the copies that the pools keep, so that what a level needed does not outlive it. The pools stay.
    static void EmptyPools();

    /// Has the pool of the piece of that id make copies over the updates that follow, a few in each, until that many
    /// are stored, so that a busy moment of the level finds them made. They wait behind the copies stored before.
    void ReserveCopies(std::string_view id, int count);

    /// Puts the entity's copy where its transform says, at the depth that the copy has.
    static void AlignEntity(const board::Entity& entity);

    void SetComponentTypes(board::ComponentList& types) override;
    void EntityAdded(board::Entity& entity) override;
    void EntityRemoved(board::Entity& entity) override;
    void Update(float dt) override;
    void WorldCleared() override;

private:
    friend Renderable;

    /// The visuals of a copy. A pooled copy serves entity after entity, and its visuals stay the same.
    struct Visuals
    {
        Weak<SceneObject> object;
        std::vector<Weak<IVisualComponent>> visuals;
    };

    const std::vector<Weak<IVisualComponent>>& VisualsOf(const Weak<SceneObject>& object);

    SceneObjectPool* FindPool(const std::string& id) const;
    Weak<SceneObject> Acquire(const std::string& id) const;

    Ref<board::EntityPrefabDatabase> database;
    bool usePooling;
    std::unordered_map<const SceneObject*, Visuals> visualsByObject;
    /// The pools that have reserved copies to make.
    std::vector<SceneObjectPool*> reserving;

    /// The entities whose transform or copy has moved since the latest update: the others are in place already. An
    /// entity leaves the list when it leaves the system, which holds it meanwhile.
    std::vector<board::Entity*> moved;
};

} // namespace fizzmere::board_view

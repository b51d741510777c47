#pragma once

#include "core/math/Vector.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// Pools of template copies, so that effects and widgets that come and go are not made anew each time.

namespace fizzmere {

/// A component that wants to know when its object, or an ancestor, goes back to a pool.
class IDespawnListener : public virtual Object
{
public:
    /// The instance is still active.
    virtual void OnDespawned() = 0;
};

/// Recycles copies of templates. Idle copies wait, inactive, below the pool's object.
class SpawnPool : public Component
{
public:
    /// A pool on a new root object of that name.
    static Weak<SpawnPool> Create(std::string name);

    /// Makes copies until that many are idle.
    void Preload(const Weak<SceneObject>& original, int count);

    /// The same over the frames that follow, a few copies in each, so that a busy moment to come finds its copies
    /// ready without a frame that makes them all. Spawning meanwhile takes what is ready.
    void PreloadLater(const Weak<SceneObject>& original, int count);

    /// Makes copies later, after what PreloadLater asks for, until idle and reserved ones together number `count`,
    /// and holds them back: a spawn takes a reserved copy only when no idle one is left, and PreloadLater takes them
    /// before it makes any. Such a copy then moves behind the pool's other children, where a copy made at that moment
    /// would stand. The order of the children decides which of two effects at one depth is drawn over the other, so it
    /// stays as it would be without them. With `startsWhenTaken` its parts start only then too, as a new copy's would:
    /// for a copy whose parts draw random numbers as they start, which would draw them out of turn if it started when
    /// made. The others start when made, which leaves a taken copy less to do.
    void ReserveLater(const Weak<SceneObject>& original, int count, bool startsWhenTaken = false);

    /// The same at once, for a copy that costs more than a frame may spend on them.
    void Reserve(const Weak<SceneObject>& original, int count);

    /// An active copy below the pool's object, with the template's local transform or at a place in the world. The
    /// latter runs `prepare` on the copy while it is still off, so that its parts switch on with what it sets.
    Weak<SceneObject> Spawn(const Weak<SceneObject>& original);
    Weak<SceneObject> Spawn(const Weak<SceneObject>& original, Vector3 position, Quaternion rotation = {},
                            const std::function<void(SceneObject&)>& prepare = {});

    /// Does nothing for an object that is not out of this pool.
    void Despawn(const Weak<SceneObject>& instance);

    /// Destroys the idle copies of the template beyond `count`, such as those that a busy moment called for, and its
    /// reserved ones, and makes no more later.
    void Shrink(const Weak<SceneObject>& original, int count);

    /// The instances that are out, in the order of their spawning.
    std::vector<Weak<SceneObject>> Spawned() const;

    /// Empty for an object that is not out of this pool.
    Weak<SceneObject> TemplateOf(const Weak<SceneObject>& instance) const;

private:
    struct Loan
    {
        Weak<SceneObject> instance;
        Weak<SceneObject> original;
    };

    /// A PreloadLater or ReserveLater to carry out.
    struct Fill
    {
        Weak<SceneObject> original;
        int count = 0;
        bool isReserve = false;
        bool startsWhenTaken = false;
    };

    void Update() override;
    /// Forgets the idle copies that others have destroyed.
    std::vector<Weak<SceneObject>>& IdleCopies(const Weak<SceneObject>& original);
    Weak<SceneObject> NewIdleCopy(const SceneObject& original) const;
    /// Inactive from the start, so that its parts have not started.
    Weak<SceneObject> NewUnstartedCopy(const SceneObject& original) const;
    void AddFill(Fill fill);
    /// Whether the fill needs no more copies; one that was done, or whose template is gone, is dropped.
    bool IsDone(const Fill& fill);
    Weak<SceneObject> Lend(const Weak<SceneObject>& original);
    /// Makes a reserved copy idle, in the place of a copy made now; false when the reserve holds none.
    bool TakeFromReserve(const Weak<SceneObject>& original, std::vector<Weak<SceneObject>>& idleCopies);

    std::unordered_map<Weak<SceneObject>, std::vector<Weak<SceneObject>>> idle;
    std::unordered_map<Weak<SceneObject>, std::vector<Weak<SceneObject>>> reserved;
    /// Reserved copies whose parts have not started.
    std::vector<Weak<SceneObject>> unstarted;
    std::vector<Loan> loans;
    /// How many loans there were when Lend last dropped those whose instance is gone.
    std::size_t loansAfterLastLook = 8;
    std::vector<Fill> fills;
};

} // namespace fizzmere

#pragma once

#include "core/object/Ref.h"

// The base of every behaviour of a scene object, and the marks on its described fields.

namespace fizzmere {

class SceneObject;

/// On a described field: a copy of the component starts with the default value, not the original's.
struct Transient
{};

/// On a described property: a copy of the component receives its value, as it does that of a field.
struct Stored
{};

/// One behaviour of a scene object, which owns it; everybody else holds a Weak.
///
/// A constructor only sets defaults: the owner and the stored fields arrive after it, and the hooks after those.
/// An error that escapes a hook is logged, and the engine goes on.
class Component : public virtual Object
{
public:
    /// Empty once the component is destroyed.
    const Weak<SceneObject>& Owner() const { return owner; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);

    /// Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return running; }

    /// Whether it is a Renderer, which the cameras draw. Every frame asks it of every component on show, which a
    /// failing cast would make slow.
    bool IsRenderer() const { return isRenderer; }

    /// Removes this component alone, at the end of the frame or at once. Doing so twice is harmless.
    void Destroy();
    void DestroyNow();
    bool IsDestroyed() const { return !owner; }

    std::string ToString() const override;

    static void Describe(TypeBuilder<Component>& type);

protected:
    Component();
    ~Component() override;

    /// Once, when the owner is first active, even if the component is disabled.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}

    /// Once, before the first update of either kind, and never inside the call that enables the component.
    virtual void OnStarted() {}
    virtual void OnDisabled() {}

    /// Only after OnCreated. Handles to the whole dying tree are still valid here.
    virtual void OnDestroyed() {}

    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

    /// For stored state that no description lists. Runs on a fresh copy, after its fields and before its hooks.
    virtual void CopyStateFrom(const Component& /*original*/) {}

    /// Lower orders update first; equal ones in the order in which they were enabled.
    virtual int UpdateOrder() const { return 0; }

private:
    friend class HookScheduler;
    friend class Renderer;
    friend class SceneObject;
    friend class TreeCopier;

    // Override these, but never call them: the defaults take the component off the per-frame lists.
    virtual void Update() { usesUpdate = false; }
    virtual void LateUpdate() { usesLateUpdate = false; }

    /// Runs whichever hooks a change of the enabled or active flags calls for.
    void Refresh();
    /// The same, for a caller that holds the component for the call.
    void RefreshHeld();
    void AnnounceDestruction();
    void Expire();

    Weak<SceneObject> owner;

    /// Changes whenever `running` does, which makes the scheduler's older entries stale.
    std::uint32_t epoch = 0;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool running = false;
    bool dying = false;
    bool usesUpdate = true;
    bool usesLateUpdate = true;
    bool isRenderer = false;
};

} // namespace fizzmere

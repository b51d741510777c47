#pragma once

#include "core/object/Event.h"
#include "engine/scene/Component.h"

// Reports the moments in a scene object's life to the controllers that follow its components.

namespace fizzmere::foundation {

/// Where every LifecycleBroadcaster reports the moments of its scene object.
struct LifecycleBroadcasting
{
    using Moment = Event<const Weak<SceneObject>&>;

    static inline Moment SceneObjectAwakened;
    static inline Moment SceneObjectStarted;
    static inline Moment SceneObjectWillBeDestroyed;
    static inline Moment SceneObjectEnabled;
    static inline Moment SceneObjectDisabled;
};

/// The base of a component whose controller is a ComponentLifecycleHandler. An override of a hook must call this one.
class LifecycleBroadcaster : public Component
{
protected:
    void OnCreated() override { LifecycleBroadcasting::SceneObjectAwakened.Raise(Owner()); }
    void OnStarted() override { LifecycleBroadcasting::SceneObjectStarted.Raise(Owner()); }
    void OnDestroyed() override { LifecycleBroadcasting::SceneObjectWillBeDestroyed.Raise(Owner()); }
    void OnEnabled() override { LifecycleBroadcasting::SceneObjectEnabled.Raise(Owner()); }
    void OnDisabled() override { LifecycleBroadcasting::SceneObjectDisabled.Raise(Owner()); }
};

} // namespace fizzmere::foundation

#pragma once

#include "engine/scene/SceneObject.h"
#include "foundation/lifecycle/LifecycleBroadcaster.h"

// Lets a controller follow the life of every component of one type that a broadcaster reports.

namespace fizzmere::foundation {

enum class InitializationTiming
{
    /// From creation to destruction.
    AtCreation,
    /// From the start to destruction.
    Start,
    /// Whenever it is enabled.
    EnableDisable,
};

/// A controller of all components of type T that share a scene object with a LifecycleBroadcaster.
/// It only listens, so whoever creates it must keep it.
template <class T>
class ComponentLifecycleHandler : public virtual Object
{
protected:
    explicit ComponentLifecycleHandler(InitializationTiming timing = InitializationTiming::AtCreation)
    {
        using Hub = LifecycleBroadcasting;
        const bool whileEnabled = timing == InitializationTiming::EnableDisable;
        Hub::Moment& begin = timing == InitializationTiming::AtCreation ? Hub::SceneObjectAwakened
                             : whileEnabled                             ? Hub::SceneObjectEnabled
                                                                        : Hub::SceneObjectStarted;
        Hub::Moment& end = whileEnabled ? Hub::SceneObjectDisabled : Hub::SceneObjectWillBeDestroyed;
        begin.Subscribe(this, &ComponentLifecycleHandler::InitializeSceneObject);
        end.Subscribe(this, &ComponentLifecycleHandler::TeardownSceneObject);
    }

    virtual void InitializeComponent(const Weak<T>& component) = 0;
    virtual void TeardownComponent(const Weak<T>& /*component*/) {}

private:
    void InitializeSceneObject(const Weak<SceneObject>& object)
    {
        for (const Weak<T>& component : object->GetComponents<T>())
            InitializeComponent(component);
    }

    void TeardownSceneObject(const Weak<SceneObject>& object)
    {
        for (const Weak<T>& component : object->GetComponents<T>())
            TeardownComponent(component);
    }
};

} // namespace fizzmere::foundation

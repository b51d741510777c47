#pragma once

#include "liveops/level_release/LevelReleaseActivationRefresher.h"

#include <vector>

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::ui {
class UIView;
class UIViewManager;
} // namespace fizzmere::ui

namespace fizzmere::game {

/// Announces a moment at which the game may synchronise.
class ILevelReleaseSyncEventTrigger : public virtual Object
{
public:
    Event<> TriggerSync;
};

/// Raises its own TriggerSync whenever any registered trigger fires.
class ILevelReleaseSyncEventTriggerRegistry : public virtual ILevelReleaseSyncEventTrigger
{
public:
    /// A trigger that is already registered is not registered again.
    virtual void Register(Ref<ILevelReleaseSyncEventTrigger> trigger) = 0;
};

/// Says it is safe to sync each time the view manager has faded to black to switch views, before it closes them.
class LevelReleaseSyncEventProvider : public liveops::ILevelReleaseSyncEventProvider
{
public:
    explicit LevelReleaseSyncEventProvider(ui::UIViewManager& views);
};

class SyncEventTriggerRegistry : public ILevelReleaseSyncEventTriggerRegistry
{
public:
    void Register(Ref<ILevelReleaseSyncEventTrigger> trigger) override;

private:
    void OnTriggerSync() { TriggerSync.Raise(); }

    std::vector<Ref<ILevelReleaseSyncEventTrigger>> registry;
};

/// Fires once for each view that is about to go back to its pool.
class ViewWillReleaseSyncEventTrigger : public ILevelReleaseSyncEventTrigger
{
public:
    explicit ViewWillReleaseSyncEventTrigger(ui::UIViewManager& views);

private:
    void OnViewWillRelease(ui::UIView&) { TriggerSync.Raise(); }
};

/// Publishes the ILevelReleaseSyncEventProvider and an empty ILevelReleaseSyncEventTriggerRegistry.
foundation::SystemBuilder LevelReleaseClientSystemBuilder();

/// Registers the trigger of released views in the ILevelReleaseSyncEventTriggerRegistry.
foundation::SystemBuilder LevelReleaseSyncEventsRegistrationSystemBuilder();

} // namespace fizzmere::game

#pragma once

#include "core/object/Event.h"

// Tells the game's modules when the boot has ended and when the game comes back to the foreground.

namespace fizzmere::foundation {

class IBootSessionStore;
class SystemBuilder;

class IApplicationLifeCycleEvents : public virtual Object
{
public:
    /// Raised on every resume after the boot. A resume during the boot is dropped.
    Event<> ApplicationWillEnterForeground;

    /// Raised once. Whoever subscribes later is never told.
    Event<> BootCompleted;

    virtual void BootWasCompleted() = 0;

    /// False on the first run, and after a run that crashed or was killed while it booted.
    virtual bool DidCompleteBootstrappingPreviousSession() const = 0;
};

class ApplicationLifeCycleEvents : public IApplicationLifeCycleEvents
{
public:
    explicit ApplicationLifeCycleEvents(Ref<IBootSessionStore> bootSessionStore);

    void BootWasCompleted() override;
    bool DidCompleteBootstrappingPreviousSession() const override;

private:
    void AppWillEnterForeground();

    Ref<IBootSessionStore> bootSessionStore;
    bool hasBooted = false;
};

/// The boot base appends this builder to the game's list by itself.
SystemBuilder ApplicationLifeCycleSystemBuilder();

} // namespace fizzmere::foundation

#pragma once

#include "core/object/Event.h"
#include "foundation/lifecycle/ComponentLifecycleHandler.h"
#include "map/side_buttons/SideButtonsArea.h"

#include <map>
#include <vector>

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::map {

/// Drives one side button that a module outside the map views supplies.
class ISideMapButtonController : public virtual Object
{
public:
    /// Asked once a second, always with no data.
    virtual bool VisibilityChecker(const Ref<Object>& data) const = 0;
    virtual Weak<SideMapButton> GetSideMapButtonInstance() const = 0;
};

/// A module's source of side buttons, asked anew for every area that starts.
class ISideMapButtonControllerProvider : public virtual Object
{
public:
    virtual std::vector<Ref<ISideMapButtonController>> CreateButtonControllers() = 0;
};

class ISideMapButtonControllerProviderRegistry : public virtual Object
{
public:
    virtual const std::vector<Ref<ISideMapButtonControllerProvider>>& Providers() const = 0;

    /// A provider registered twice is asked twice.
    virtual void Register(Ref<ISideMapButtonControllerProvider> provider) = 0;
};

class ISideButtonsAreaLifecycleHandler : public virtual Object
{
public:
    /// Once for each controller whose button joined an area.
    Event<ISideMapButtonController&> SideMapButtonControllerCreated;
};

class SideMapButtonControllerProviderRegistry : public ISideMapButtonControllerProviderRegistry
{
public:
    const std::vector<Ref<ISideMapButtonControllerProvider>>& Providers() const override { return providers; }
    void Register(Ref<ISideMapButtonControllerProvider> provider) override { providers.push_back(std::move(provider)); }

private:
    std::vector<Ref<ISideMapButtonControllerProvider>> providers;
};

/// Fills one area with the buttons of every provider, in the order of registration.
class SideButtonsAreaController : public Object
{
public:
    Event<ISideMapButtonController&> SideMapButtonControllerCreated;

    void CreateSideMapButtonControllers(const ISideMapButtonControllerProviderRegistry& registry,
                                        SideButtonsArea& area);
    void Teardown() {}
};

/// Gives every side buttons area that starts the buttons of the registered providers. Providers registered later
/// reach only the areas that start after them.
class SideButtonsAreaLifecycleHandler : public foundation::ComponentLifecycleHandler<SideButtonsArea>,
                                        public ISideButtonsAreaLifecycleHandler
{
public:
    explicit SideButtonsAreaLifecycleHandler(Ref<ISideMapButtonControllerProviderRegistry> registry);

private:
    void InitializeComponent(const Weak<SideButtonsArea>& area) override;
    void TeardownComponent(const Weak<SideButtonsArea>& area) override;

    Ref<ISideMapButtonControllerProviderRegistry> registry;
    std::map<const SideButtonsArea*, Ref<SideButtonsAreaController>> controllers;
};

foundation::SystemBuilder SideMapButtonsSystemBuilder();

} // namespace fizzmere::map

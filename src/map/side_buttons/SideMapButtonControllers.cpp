/*
 * Connects side buttons supplied by other modules to the map's side button areas. When an area
 * starts, the lifecycle handler makes a controller object for it, which asks the registered
 * providers for their button controllers and registers each one's button with the area. Each
 * button that joins is announced by an event, which the handler raises again as its own, so a
 * listener needs to know only the handler. The builder at the end publishes the registry and the
 * handler together.
 */
#include "map/side_buttons/SideMapButtonControllers.h"

#include "core/Error.h"
#include "foundation/boot/SystemBuilder.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::map {

void SideButtonsAreaController::CreateSideMapButtonControllers(const ISideMapButtonControllerProviderRegistry& registry,
                                                               SideButtonsArea& area)
{
    for (const Ref<ISideMapButtonControllerProvider>& provider : registry.Providers())
        for (const Ref<ISideMapButtonController>& controller : provider->CreateButtonControllers())
        {
            const Weak<SideMapButton> button = controller->GetSideMapButtonInstance();
            if (!button)
                throw Error(ErrorKind::InvalidOperation, "A side button controller without its SideMapButton");
            const Weak<ui::UIElement> element = ui::GetElement(*button->Owner());
            // A button without a UIElement joins with a default size. The check captures the
            // controller's Ref, so the controller lives at least as long as the check does.
            area.InitButton(button->Owner(), button->Side(), element ? element->Size() : Vector2(),
                            [controller](const Ref<Object>&) { return controller->VisibilityChecker(nullptr); });
            SideMapButtonControllerCreated.Raise(*controller);
        }
}

SideButtonsAreaLifecycleHandler::SideButtonsAreaLifecycleHandler(Ref<ISideMapButtonControllerProviderRegistry> registry)
    : ComponentLifecycleHandler(foundation::InitializationTiming::Start), registry(std::move(registry))
{}

void SideButtonsAreaLifecycleHandler::InitializeComponent(const Weak<SideButtonsArea>& area)
{
    const auto controller = New<SideButtonsAreaController>();
    // Subscribed before the buttons are created, because the event is raised during that call and
    // a later subscriber would miss them all.
    controller->SideMapButtonControllerCreated.Subscribe(
        this, [this](ISideMapButtonController& created) { SideMapButtonControllerCreated.Raise(created); });
    controller->CreateSideMapButtonControllers(*registry, *area);
    controllers[area.Get()] = controller;
}

void SideButtonsAreaLifecycleHandler::TeardownComponent(const Weak<SideButtonsArea>& area)
{
    const auto found = controllers.find(area.Get());
    if (found == controllers.end())
        return;
    found->second->Teardown();
    controllers.erase(found);
}

foundation::SystemBuilder SideMapButtonsSystemBuilder()
{
    return [] {
        const auto registry = New<SideMapButtonControllerProviderRegistry>();
        const auto handler = New<SideButtonsAreaLifecycleHandler>(registry);
        return foundation::Publish<ISideMapButtonControllerProviderRegistry, ISideButtonsAreaLifecycleHandler>(registry,
                                                                                                               handler);
    };
}

} // namespace fizzmere::map

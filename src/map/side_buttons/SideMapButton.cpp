#include "map/side_buttons/SideMapButton.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "ui/input/UIButton.h"

namespace fizzmere::map {

void SideMapButton::Describe(TypeBuilder<SideMapButton>& type)
{
    type.Name("SideMapButton").Base<Component>().Field("side", &SideMapButton::side);
}

void SideMapButton::OnStarted()
{
    const Weak<ui::UIButton> button = Owner()->GetComponentInChildren<ui::UIButton>(Inactive::Include);
    if (!button)
        throw Error("The side button " + Owner()->Name() + " has no UIButton");
    button->Clicked.Subscribe(this, [this](ui::UIButton&) { Clicked.Raise(); });
    Setup();
    fiber = New<Fiber>();
    fiber->Start(UpdateLoop());
}

void SideMapButton::OnDestroyed()
{
    TearDown();
    if (fiber)
        fiber->Terminate();
}

Routine SideMapButton::UpdateLoop()
{
    for (;;)
    {
        UpdateOncePerSecond();
        // Waited here rather than in a routine of its own, which would allocate every second.
        for (float left = 1; left > 0; left -= Time::DeltaTime())
            co_yield NextFrame;
    }
}

} // namespace fizzmere::map

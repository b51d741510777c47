#include "map/side_buttons/SideMapButton.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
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
        co_yield FiberHelper::Wait(1);
    }
}

} // namespace fizzmere::map

#include "map/side_buttons/SideMapButton.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "ui/input/UIButton.h"

namespace fizzmere::map {

namespace {

/// Buttons that start together would update together, all in one frame: each waits its own share of its first
/// second, and they take turns.
constexpr int Turns = 8;
int buttonsStarted = 0;

} // namespace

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
    float wait = static_cast<float>(buttonsStarted++ % Turns + 1) / Turns;
    for (;; wait = 1)
    {
        UpdateOncePerSecond();
        // Waited here rather than in a routine of its own, which would allocate every second.
        for (float left = wait; left > 0; left -= Time::DeltaTime())
            co_yield NextFrame;
    }
}

} // namespace fizzmere::map

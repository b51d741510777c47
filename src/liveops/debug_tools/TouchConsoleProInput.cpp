/*
 * Passes the console's requests to switch input on or off to the static UICamera, and publishes
 * that bridge as the IInput at boot.
 */
#include "liveops/debug_tools/TouchConsoleProInput.h"

#include "foundation/boot/SystemBuilder.h"
#include "ui/input/UICamera.h"

namespace fizzmere::liveops {

void TouchConsoleProInput::EnableInput()
{
    ui::UICamera::EnableInput();
}

void TouchConsoleProInput::DisableInput()
{
    ui::UICamera::DisableInput();
}

foundation::SystemBuilder TouchConsoleProClientComposer()
{
    return [] { return foundation::Publish<runtime::IInput>(New<TouchConsoleProInput>()); };
}

} // namespace fizzmere::liveops

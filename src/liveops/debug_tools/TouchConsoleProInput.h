#pragma once

#include "runtime/console/RuntimeConsole.h"

namespace fizzmere::liveops {

/// Lets the developer console keep touches from the game's UI. The calls nest.
class TouchConsoleProInput : public runtime::IInput
{
public:
    void EnableInput() override;
    void DisableInput() override;
};

foundation::SystemBuilder TouchConsoleProClientComposer();

} // namespace fizzmere::liveops

#pragma once

#include "ui/views/UIView.h"

#include <string_view>

namespace fizzmere::drive {

/// The parameters with which `show` opens a view: for one that needs some, those that the game would give it, drawn
/// from the player's own state. A view that only a level or the story can open throws an error that names the command
/// to use instead.
ui::ViewParameters SampleParametersOf(std::string_view view);

} // namespace fizzmere::drive

#pragma once

#include "ui/views/UIView.h"

#include <functional>
#include <string_view>

namespace fizzmere::drive {

/// How `show` opens a view: for one that needs them, the parameters that the game would give it, drawn from the
/// player's own state, and what the game does to it once it is shown.
struct ViewSample
{
    ui::ViewParameters parameters;
    /// Empty for a view that its parameters fill alone.
    std::function<void(const Ref<ui::UIView>&)> fill;
};

/// A view that only a level or the story can open throws an error that names the command to use instead.
ViewSample SampleOf(std::string_view view);

} // namespace fizzmere::drive

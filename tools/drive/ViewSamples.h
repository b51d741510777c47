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
    /// For a view that the game shows only on the way of another, as the rewards fly through one: shows that other as
    /// the game does, and `show` waits for the view. Empty for a view that `show` shows itself.
    std::function<void()> open;
    /// What the view waits for before a player sees it as the sample means, such as an answer: empty for a view that
    /// is seen once it has come to rest.
    std::function<bool(const ui::UIView&)> ready;
};

/// A view that only a level or the story can open throws an error that names the command to use instead.
ViewSample SampleOf(std::string_view view);

} // namespace fizzmere::drive

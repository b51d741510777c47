#pragma once

#include "engine/render/Mesh.h"
#include "ui/views/UIView.h"

#include <string>
#include <vector>

namespace fizzmere::drive {

/// A text of a view, in the view's own units: the box that it is given and what it draws.
struct DrawnText
{
    std::string path;
    Bounds box;
    Bounds drawn;
    /// A one-line text that has shrunk to fit its box past what a player can read.
    bool tooSmall = false;
    /// White without a gradient, straight on the cream paper of a dialog, a panel, a card or a bubble.
    bool pale = false;
};

/// A rectangle of that size about the object, in its view's units.
Bounds BoxInView(const ui::UIView& view, const SceneObject& object, Vector2 size);

/// Every visible text of the view, as it is drawn.
std::vector<DrawnText> TextsOf(const Weak<ui::UIView>& view);

/// What keeps the view's texts from being read, one line each: a text that runs out of its box or off the screen, one
/// that shrinks too small, one that is white on cream paper, and two that cross. The texts of a view that scrolls, such
/// as a map, may lie off the screen.
std::vector<std::string> TextFaults(const Weak<ui::UIView>& view, bool scrolls = false);

} // namespace fizzmere::drive

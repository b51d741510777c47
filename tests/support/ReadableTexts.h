#pragma once

#include "tools/drive/TextLayout.h"

namespace fizzmere {

using drive::BoxInView;
using drive::DrawnText;
using drive::TextsOf;

/// Saves the screen as SHOT (see SaveScreenshot) and expects that no text of the view runs out of its box or off the
/// screen or shrinks too small to read, and that no two of them cross. The texts of a view that scrolls, such as a map,
/// may lie off the screen.
void ExpectReadable(const Weak<ui::UIView>& view, const std::string& shot, bool scrolls = false);

} // namespace fizzmere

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

/// Which of the marks of a view, such as a map's dots, lie under the named parts of the overlay above it (a counter, a
/// caption, a button, or anything drawn within one): "MARK at X, Y lies under PART" for each, with
/// the mark's centre in the view's units.
std::vector<std::string> MarksUnder(const ui::UIView& view, const std::vector<Weak<SceneObject>>& marks,
                                    const ui::UIView& overlay, const std::vector<std::string>& parts);

/// The same for parts given as objects of the overlay, for parts that share a name, as the map's side buttons do.
std::vector<std::string> MarksUnderParts(const ui::UIView& view, const std::vector<Weak<SceneObject>>& marks,
                                         const ui::UIView& overlay, const std::vector<Weak<SceneObject>>& parts);

} // namespace fizzmere

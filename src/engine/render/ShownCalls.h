// Which passes of a draw list are drawn, and which of their calls show.
#pragma once

#include "engine/render/DrawList.h"

#include <cstddef>
#include <optional>
#include <span>

namespace fizzmere::graphics_device {

/// The latest of a pass's calls that paints over its whole viewport. Nobody sees the calls before it or the pass's
/// clear, as the dimming of a screen that the map's backdrop covers, so they are not rasterized.
std::optional<std::size_t> CallOverTheViewport(const DrawList& list, const DrawList::Pass& pass);

/// The pass's calls that show.
std::span<const DrawList::Call> ShownCallsOf(const DrawList& list, const DrawList::Pass& pass);

/// Whether a draw list's pass is drawn: one into a texture when targets are, one on the screen when the screen is and
/// nothing in front of it hides it.
bool IsPassDrawn(const DrawList& list, std::size_t index, bool drawsTargets, bool drawsScreen);

} // namespace fizzmere::graphics_device

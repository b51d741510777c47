#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board_view {

/// The level goals' characters, icons and the animations of pieces collected for them.
void RegisterGoalTypes(TypeModule& module);

} // namespace fizzmere::board_view

#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board_view {

/// The small movements, colourings and followers that bring the board's objects and characters to life.
void RegisterBehaviourTypes(TypeModule& module);

} // namespace fizzmere::board_view

#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board_view {

void RegisterGoalTypes(TypeModule& module);

} // namespace fizzmere::board_view

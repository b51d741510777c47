#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board_view {

void RegisterBehaviourTypes(TypeModule& module);

} // namespace fizzmere::board_view

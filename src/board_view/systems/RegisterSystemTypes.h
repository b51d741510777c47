#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board_view {

void RegisterSystemTypes(TypeModule& module);

} // namespace fizzmere::board_view

#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board_view {

void RegisterVisualTypes(TypeModule& module);

} // namespace fizzmere::board_view

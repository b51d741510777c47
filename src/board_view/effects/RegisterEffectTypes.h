#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board_view {

void RegisterEffectTypes(TypeModule& module);

} // namespace fizzmere::board_view

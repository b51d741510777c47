#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board_view {

/// The effects that pieces, power pieces and boosters set off, and their pool.
void RegisterEffectTypes(TypeModule& module);

} // namespace fizzmere::board_view

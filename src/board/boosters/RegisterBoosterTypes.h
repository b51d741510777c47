#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board {

/// The boosters: their logic, bar, banners and views.
void RegisterBoosterTypes(TypeModule& module);

} // namespace fizzmere::board

#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board_view {

/// What the board draws beside the pieces: cells, edges, hints, booster buttons, coins and the backgrounds.
void RegisterSystemTypes(TypeModule& module);

} // namespace fizzmere::board_view

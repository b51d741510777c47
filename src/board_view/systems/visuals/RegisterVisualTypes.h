#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board_view {

/// The looks of pieces: their colours, health, rotation and hits.
void RegisterVisualTypes(TypeModule& module);

} // namespace fizzmere::board_view

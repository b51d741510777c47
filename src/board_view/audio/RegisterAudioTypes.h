#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board_view {

/// The board's sounds, and the characters who sing to its songs.
void RegisterAudioTypes(TypeModule& module);

} // namespace fizzmere::board_view

#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board_view {

void RegisterAudioTypes(TypeModule& module);

} // namespace fizzmere::board_view

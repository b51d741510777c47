#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board {

void RegisterBoosterTypes(TypeModule& module);

} // namespace fizzmere::board

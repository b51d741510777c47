#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::level {

void RegisterGameScreenTypes(TypeModule& module);

} // namespace fizzmere::level

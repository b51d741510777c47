#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::level {

void RegisterLevelDataTypes(TypeModule& module);

} // namespace fizzmere::level

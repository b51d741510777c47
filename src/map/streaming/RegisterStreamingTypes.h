#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::map {

void RegisterStreamingTypes(TypeModule& module);

} // namespace fizzmere::map

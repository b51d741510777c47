#pragma once

namespace fizzmere {

class TypeModule;

void RegisterRenderTypes(TypeModule& module);

} // namespace fizzmere

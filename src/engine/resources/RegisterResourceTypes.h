#pragma once

namespace fizzmere {

class TypeModule;

void RegisterResourceTypes(TypeModule& module);

} // namespace fizzmere

#pragma once

namespace fizzmere {

class TypeModule;

void RegisterAnimationTypes(TypeModule& module);

} // namespace fizzmere

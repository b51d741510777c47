#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::level {

/// The tutorial and the result of a level.
void RegisterInterludeTypes(TypeModule& module);

} // namespace fizzmere::level

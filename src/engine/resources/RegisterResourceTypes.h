#pragma once

namespace fizzmere {

class TypeModule;

/// Text assets and sprite sheets.
void RegisterResourceTypes(TypeModule& module);

} // namespace fizzmere

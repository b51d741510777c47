#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::crash {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::crash

#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::events {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::events

#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::content {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::content

#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::popups {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::popups

#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::device {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::device

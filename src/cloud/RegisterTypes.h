#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::cloud {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::cloud

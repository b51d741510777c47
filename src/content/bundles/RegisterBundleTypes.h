#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::content {

void RegisterBundleTypes(TypeRegistry& registry);

} // namespace fizzmere::content

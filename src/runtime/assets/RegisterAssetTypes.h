#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::runtime {

void RegisterAssetTypes(TypeRegistry& registry);

} // namespace fizzmere::runtime

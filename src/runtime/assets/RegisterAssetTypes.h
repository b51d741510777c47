#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::runtime {

/// Texture resources and the records that tell assets' versions and sources.
void RegisterAssetTypes(TypeRegistry& registry);

} // namespace fizzmere::runtime

#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::content {

/// The marks on streamed templates and the streamed textures with their settings.
void RegisterBundleTypes(TypeRegistry& registry);

} // namespace fizzmere::content

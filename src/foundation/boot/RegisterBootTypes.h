#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::foundation {

/// The boots, the boot's analytics event and stored session, and the lifecycle broadcaster.
void RegisterBootTypes(TypeRegistry& registry);

} // namespace fizzmere::foundation

#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::ui {

/// Views, buttons and the input camera.
void RegisterViewTypes(TypeRegistry& registry);

} // namespace fizzmere::ui

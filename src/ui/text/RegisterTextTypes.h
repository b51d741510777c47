#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::ui {

/// Fonts, their styles, and labels.
void RegisterTextTypes(TypeRegistry& registry);

} // namespace fizzmere::ui

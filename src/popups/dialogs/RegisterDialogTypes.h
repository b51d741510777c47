#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::popups {

/// The play-with-friends and rating dialogs.
void RegisterDialogTypes(TypeModule& module);

} // namespace fizzmere::popups

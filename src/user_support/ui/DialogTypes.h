#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::user_support {

/// The support dialogs, the new-messages popup, the claim of engagement rewards, the picture upload and the badge.
void RegisterDialogTypes(TypeModule& module);

} // namespace fizzmere::user_support

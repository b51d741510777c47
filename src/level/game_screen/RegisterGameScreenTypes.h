#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::level {

/// The game screen, its intro, its UI and the score bar.
void RegisterGameScreenTypes(TypeModule& module);

} // namespace fizzmere::level

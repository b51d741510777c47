#pragma once

namespace fizzmere::foundation {

class SystemBuilder;

/// Makes the game session manager at boot, and offers it to later builders.
SystemBuilder GameSessionSystemBuilder();

} // namespace fizzmere::foundation

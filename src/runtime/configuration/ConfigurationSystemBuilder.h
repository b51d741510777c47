#pragma once

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {

/// Brings the configuration into the game at boot.
foundation::SystemBuilder ConfigurationSystemBuilder();

} // namespace fizzmere::runtime

#pragma once

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::user_support {

/// The game's side of support, for the support system builder: the backup details provider, the attachments
/// listener, the client metadata provider, the supported attachments, the backup restorer and the claimer registry,
/// which holds the inventory claimer. The boot adds the level-progress claimer later.
foundation::SystemBuilder UserSupportInitializationSystemBuilder();

} // namespace fizzmere::user_support

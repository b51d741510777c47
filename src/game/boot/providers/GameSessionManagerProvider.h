/*
 * Declares the builder that publishes the game session manager's provider.
 */
#pragma once

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::game {

foundation::SystemBuilder GameSessionManagerProviderSystemBuilder();

} // namespace fizzmere::game

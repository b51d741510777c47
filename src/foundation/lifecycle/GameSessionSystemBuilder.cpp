/*
 * Wraps the creation of the game session manager in a builder whose lambda takes the provider it
 * needs, and publishes the result under its interface.
 */
#include "foundation/lifecycle/GameSessionSystemBuilder.h"

#include "device/session/GameSessionManager.h"
#include "foundation/boot/SystemBuilder.h"

namespace fizzmere::foundation {

using namespace device;

SystemBuilder GameSessionSystemBuilder()
{
    return [](Ref<GameSessionManager::IGameSessionManagerProvider> provider) {
        return Publish<IGameSessionManager>(GameSessionManager::CreateInstance(provider));
    };
}

} // namespace fizzmere::foundation

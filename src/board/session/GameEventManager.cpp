/*
 * Keeps the one current event bus and delivers game events through it. Emit packs its arguments
 * into a shared event and passes that to EmitSafe, which raises it to the subscribers.
 */
#include "board/session/GameEventManager.h"

#include "foundation/boot/SystemBuilder.h"

namespace fizzmere::board {

namespace {

Ref<GameEventManager> instance;

} // namespace

std::string GameEvent::ToString() const
{
    return "[GameEvent: " + type.ToString() + "]";
}

void IGameEventManager::Emit(GameEventType type, Any context, int value)
{
    sharedEventInProgress = true;
    reusableEvent.type = type;
    reusableEvent.context = std::move(context);
    reusableEvent.value = value;
    EmitSafe(reusableEvent);
    sharedEventInProgress = false;
}

Ref<GameEventManager> GameEventManager::CreateInstance()
{
    return instance = New<GameEventManager>();
}

Ref<GameEventManager> GameEventManager::Instance()
{
    return instance;
}

foundation::SystemBuilder GameEventsSystemBuilder()
{
    // The bus is created when this step runs, not when the builder is made.
    return [] { return foundation::Publish<IGameEventManager>(GameEventManager::CreateInstance()); };
}

} // namespace fizzmere::board

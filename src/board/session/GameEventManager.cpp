#include "board/session/GameEventManager.h"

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
    EmitSafe({type, value, std::move(context)});
}

Ref<GameEventManager> GameEventManager::CreateInstance()
{
    return instance = New<GameEventManager>();
}

Ref<GameEventManager> GameEventManager::Instance()
{
    return instance;
}

} // namespace fizzmere::board

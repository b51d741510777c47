#include "cloud/request/PersistedStateHandler.h"

#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::cloud {

PersistedStateHandler::PersistedStateHandler()
    : storage(runtime::SignedRecord<PersistedState>("VelmoraCloud", "PersistedStateKey")), state(storage->Load())
{}

void PersistedStateHandler::SetNonce(std::string session, std::string value)
{
    state.nonceSession = std::move(session);
    state.nonceValue = std::move(value);
    storage->Save(state);
}

void PersistedStateHandler::SetServerTime(int serverTime, int received)
{
    state.serverTime = serverTime;
    state.serverTimeReceived = received;
    storage->Save(state);
}

} // namespace fizzmere::cloud

#pragma once

#include "device/session/GameSessionManager.h"

namespace fizzmere {

/// A game session manager with no pending session for anyone. A test starts a session by raising NewSessionStarted.
struct NoPendingSessions : device::IGameSessionManager
{
    bool HasPendingSessionForRecipient(const Weak<Object>&) const override { return false; }
    void ConsumeSessionForRecipient(const Weak<Object>&) override {}
};

} // namespace fizzmere

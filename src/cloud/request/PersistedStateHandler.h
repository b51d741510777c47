#pragma once

#include "runtime/prefs/LocalStorage.h"

#include <optional>
#include <string>

namespace fizzmere::cloud {

/// What the server last told us; it outlives the run.
class IServerInformation : public virtual Object
{
public:
    // In Unix seconds: the server's clock at its last answer, and ours at that moment. 0 before the first.
    virtual int GetServerTime() const = 0;
    virtual int GetServerTimeReceived() const = 0;

    virtual std::optional<std::string> GetNonceSession() const = 0;
    virtual std::string GetNonceValue() const = 0;
};

struct PersistedState
{
    std::optional<std::string> nonceSession;
    std::optional<std::string> nonceValue;
    int serverTime = 0;
    int serverTimeReceived = 0;
};

class PersistedStateHandler : public IServerInformation
{
public:
    PersistedStateHandler();

    int GetServerTime() const override { return state.serverTime; }
    int GetServerTimeReceived() const override { return state.serverTimeReceived; }
    std::optional<std::string> GetNonceSession() const override { return state.nonceSession; }
    std::string GetNonceValue() const override { return state.nonceValue.value_or(""); }

    void SetNonce(std::string session, std::string value);
    void SetServerTime(int serverTime, int received);

private:
    Ref<runtime::ILocalStorageObject<PersistedState>> storage;
    PersistedState state;
};

} // namespace fizzmere::cloud

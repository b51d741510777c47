#pragma once

#include "core/object/Event.h"
#include "core/time/DateTime.h"

#include <unordered_set>

// Decides when a new game session begins: after a long absence, or after an update of the app.

namespace fizzmere::device {

struct GameSessionConfig
{
    /// In seconds.
    int playPauseForNewSession = 0;
};

class IGameSessionManager : public virtual Object
{
public:
    Event<> NewSessionStarted;

    /// Whether a session has started in this run that the recipient has not yet consumed.
    virtual bool HasPendingSessionForRecipient(const Weak<Object>& recipient) const = 0;
    virtual void ConsumeSessionForRecipient(const Weak<Object>& recipient) = 0;
};

/// Starts a new session after a long absence or an update of the app. It checks once when it starts, which is after
/// the step that created it, and then whenever the focus comes back while a map is shown.
class GameSessionManager : public IGameSessionManager
{
public:
    class IGameSessionManagerProvider : public virtual Object
    {
    public:
        virtual GameSessionConfig Configuration() const = 0;
        virtual bool IsOnAMap() const = 0;
    };

    /// Throws when there is an instance already.
    static Ref<GameSessionManager> CreateInstance(Ref<IGameSessionManagerProvider> provider);
    static Ref<GameSessionManager> Instance();

    explicit GameSessionManager(Ref<IGameSessionManagerProvider> provider);

    /// In UTC; 2000-01-01 when nothing readable is stored.
    static DateTime LastMinimise();
    static void SetLastMinimise(DateTime time);
    static int SecondsSinceLastMinimise();
    static std::string SerializeDateTime(DateTime time);

    /// The version name at the last check or quit.
    static std::string LastVersion();
    static void SetLastVersion(const std::string& version);

    GameSessionConfig Config() const { return provider->Configuration(); }

    void CheckNewSession();
    void StartNewSession();
    bool HasPendingSessionForRecipient(const Weak<Object>& recipient) const override;
    void ConsumeSessionForRecipient(const Weak<Object>& recipient) override;

private:
    class GameSessionManagerLifecycle;

    static void StoreTimeAndVersion();

    Ref<IGameSessionManagerProvider> provider;
    /// The recipients that have consumed the current session.
    std::unordered_set<Weak<Object>> consumedSessionsByRecipient;
    bool hasGottenNewSessionAfterBoot = false;
};

} // namespace fizzmere::device

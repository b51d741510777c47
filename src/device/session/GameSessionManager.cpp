/*
 * Compares the time away and the app version with what was stored last, and announces a new
 * session when either calls for one. The manager creates a lifecycle component on an object of its
 * own, and that component's hooks drive the checks and the storing. The last time and version are
 * kept in the player prefs; who has consumed the session is known only in memory. Listeners can
 * react to NewSessionStarted or ask later through HasPendingSessionForRecipient.
 */
#include "device/session/GameSessionManager.h"

#include "core/Error.h"
#include "core/math/Scalar.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/system_info/SystemInfoHelper.h"
#include "runtime/tools/DateHelper.h"

namespace fizzmere::device {

using runtime::SystemInfoHelper;
using runtime::VelmoraPlayerPrefs;

namespace {

constexpr std::string_view PLAYER_PREFS_KEY = "DirectorLastMinimise";
constexpr std::string_view LAST_VERSION_KEY = "GameSessionManagerLastMinorVersion";

// The leading "0:" is literal text, which stored values have.
constexpr std::string_view DATE_TIME_FORMAT = "0:d/M/yyyy HH:mm:ss";

Ref<GameSessionManager>& TheInstance()
{
    // Never deleted, so Instance can still be called while other static objects are being
    // destroyed.
    static auto& instance = *new Ref<GameSessionManager>;
    return instance;
}

} // namespace

class GameSessionManager::GameSessionManagerLifecycle : public Component
{
public:
    explicit GameSessionManagerLifecycle(Ref<GameSessionManager> manager) : manager(std::move(manager)) {}

private:
    void OnStarted() override { manager->CheckNewSession(); }
    void OnQuit() override { StoreTimeAndVersion(); }

    void OnFocus(bool focused) override
    {
        // Losing focus stores the time but not the version. Coming back outside a map checks
        // nothing, and the next loss of focus overwrites the time, so that absence is never
        // counted.
        if (!focused)
            SetLastMinimise(Clock::UtcNow());
        else if (manager->provider->IsOnAMap())
            manager->CheckNewSession();
    }

    Ref<GameSessionManager> manager;
};

Ref<GameSessionManager> GameSessionManager::CreateInstance(Ref<IGameSessionManagerProvider> provider)
{
    if (TheInstance())
        throw Error(ErrorKind::InvalidOperation, "Instance of GameSessionManager already exsists!");
    // The instance is set only after the constructor has finished: if the provider is null and it
    // throws, a later call can still succeed.
    return TheInstance() = New<GameSessionManager>(std::move(provider));
}

Ref<GameSessionManager> GameSessionManager::Instance()
{
    return TheInstance();
}

GameSessionManager::GameSessionManager(Ref<IGameSessionManagerProvider> gameSessionManagerProvider)
    : provider(std::move(gameSessionManagerProvider))
{
    if (!provider)
        throw Error(ErrorKind::ArgumentNull, "gameSessionManagerProvider");

    const Weak<SceneObject> object = SceneObject::Create("GameSessionManagerLifecycle");
    // Without this the component would go away with its scene, and the focus and quit hooks with
    // it.
    object->KeepAcrossScenes();
    object->AddComponent<GameSessionManagerLifecycle>(this);
}

DateTime GameSessionManager::LastMinimise()
{
    const std::string stored = VelmoraPlayerPrefs::GetString(PLAYER_PREFS_KEY);
    try
    {
        return runtime::DateHelper::ParseDateTimeCultureSafe(stored, DATE_TIME_FORMAT);
    }
    catch (const Error&)
    {
        return runtime::DateHelper::DefaultTime();
    }
}

void GameSessionManager::SetLastMinimise(DateTime time)
{
    VelmoraPlayerPrefs::SetString(PLAYER_PREFS_KEY, SerializeDateTime(time));
}

int GameSessionManager::SecondsSinceLastMinimise()
{
    // The fraction is dropped: 60.9 seconds count as 60, which does not exceed a pause of 60,
    // while 61.0 does. A clock set back gives a negative number, so no session starts because of
    // time.
    return TruncateToInt((Clock::UtcNow() - LastMinimise()).TotalSeconds());
}

std::string GameSessionManager::SerializeDateTime(DateTime time)
{
    // The text holds no time zone, so callers must pass UTC, which SecondsSinceLastMinimise
    // assumes. LastMinimise parses with this same format; changing it makes times already stored
    // unreadable.
    return time.ToString(DATE_TIME_FORMAT);
}

std::string GameSessionManager::LastVersion()
{
    return VelmoraPlayerPrefs::GetString(LAST_VERSION_KEY);
}

void GameSessionManager::SetLastVersion(const std::string& version)
{
    VelmoraPlayerPrefs::SetString(LAST_VERSION_KEY, version);
}

void GameSessionManager::CheckNewSession()
{
    const std::string lastVersion = LastVersion();
    const bool wasUpdated =
        !SystemInfoHelper::IsMinorVersionMatch(lastVersion) || !SystemInfoHelper::IsPatchVersionMatch(lastVersion);
    if (SecondsSinceLastMinimise() > Config().playPauseForNewSession || wasUpdated)
        StartNewSession();
    // Stored on every check, but last: the comparison needs the old values, and handlers of
    // NewSessionStarted can still read them.
    StoreTimeAndVersion();
}

void GameSessionManager::StartNewSession()
{
    hasGottenNewSessionAfterBoot = true;
    // Cleared before the event, so a recipient that consumes the session inside its handler stays
    // marked.
    consumedSessionsByRecipient.clear();
    NewSessionStarted.Raise();
}

bool GameSessionManager::HasPendingSessionForRecipient(const Weak<Object>& recipient) const
{
    return hasGottenNewSessionAfterBoot && !consumedSessionsByRecipient.contains(recipient);
}

void GameSessionManager::ConsumeSessionForRecipient(const Weak<Object>& recipient)
{
    // Consuming twice changes nothing, and consuming before the first session has no lasting
    // effect, since StartNewSession clears the set.
    consumedSessionsByRecipient.insert(recipient);
}

void GameSessionManager::StoreTimeAndVersion()
{
    SetLastMinimise(Clock::UtcNow());
    SetLastVersion(SystemInfoHelper::BundleShortVersion());
}

} // namespace fizzmere::device

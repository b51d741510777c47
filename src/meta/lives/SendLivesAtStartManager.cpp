/*
 * Holds the send-lives offer back until a configured number of seconds has passed since the last
 * sending, whose UTC time is kept in secured prefs so that the wait outlasts a restart.
 */
#include "meta/lives/SendLivesAtStartManager.h"

#include "engine/time/Clock.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/tools/DateHelper.h"

namespace fizzmere::meta {

using runtime::VelmoraPlayerPrefs;

namespace {
constexpr std::string_view lastSendingKey = "LastTimeLivesWereSent";
constexpr std::string_view dateFormat = "yyyy-MM-dd HH:mm:ss";
} // namespace

SendLivesAtStartManager::SendLivesAtStartManager(Ref<runtime::IConfigGetter<LivesConfig>> livesConfig)
    : livesConfig(std::move(livesConfig)),
      lastSending(
          runtime::DateHelper::GetDateTimeFromString(VelmoraPlayerPrefs::GetSecuredString(lastSendingKey), dateFormat))
{}

bool SendLivesAtStartManager::CanShowSendLivesAtStart() const
{
    // A configured wait below 1 turns the offer off. With 3600, it shows from the moment more than
    // 3600 seconds have passed.
    return livesConfig->Get()->minSecondsBetweenShowSendLivesAtStart >= 1 && GetTimeToNextSendLives() < TimeSpan();
}

TimeSpan SendLivesAtStartManager::GetTimeToNextSendLives() const
{
    return lastSending - Clock::UtcNow() +
           TimeSpan::FromSeconds(livesConfig->Get()->minSecondsBetweenShowSendLivesAtStart);
}

void SendLivesAtStartManager::ResetTimer()
{
    lastSending = Clock::UtcNow();
    // The text has whole seconds only, so the fraction is lost on reload.
    VelmoraPlayerPrefs::SetSecuredString(lastSendingKey, lastSending.ToString(dateFormat));
    VelmoraPlayerPrefs::Save();
}

} // namespace fizzmere::meta

#include "analytics/pipeline/SessionRecords.h"

#include "core/crypto/Guid.h"
#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "engine/time/Clock.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"

namespace fizzmere::analytics {

namespace {

using runtime::VelmoraPlayerPrefs;

constexpr std::string_view LAST_SESSION_KEY = "VelmoraAnalyticsLastSessionId";
constexpr std::string_view CURRENT_SESSION_KEY = "VelmoraAnalyticsCurrentSessionId";
constexpr std::string_view LAST_ACTIVE_KEY = "VelmoraAnalyticsLastActiveTimestamp";

} // namespace

double ToTimestamp(DateTime utc)
{
    return (utc - DateTime::UnixEpoch()).TotalMilliseconds() / 1000;
}

void Session::Begin()
{
    VelmoraPlayerPrefs::SetString(LAST_SESSION_KEY, CurrentId());
    VelmoraPlayerPrefs::SetString(CURRENT_SESSION_KEY, Guid::NewGuid().ToString());
}

std::string Session::CurrentId()
{
    return VelmoraPlayerPrefs::GetString(CURRENT_SESSION_KEY);
}

std::string Session::PreviousId()
{
    return VelmoraPlayerPrefs::GetString(LAST_SESSION_KEY);
}

void Session::UpdateLastActiveTimestamp()
{
    VelmoraPlayerPrefs::SetString(LAST_ACTIVE_KEY, ShortestText(ToTimestamp(Clock::UtcNow())));
}

DateTime Session::LastActiveTime()
{
    const double seconds =
        TryParse<double>(ReplaceAll(VelmoraPlayerPrefs::GetString(LAST_ACTIVE_KEY), ",", ".")).value_or(0);
    const bool isADate = seconds >= 0 && seconds < ToTimestamp(DateTime::MaxValue()) - 1;
    return DateTime::UnixEpoch().AddSeconds(isADate ? seconds : 0);
}

UnregisteredDeviceSession::UnregisteredDeviceSession()
    // Saved with each event, so encoded once for each write of the store.
    : storage(runtime::SignedRecord<PersistedUnregisteredDeviceSession>(
          "velmora-analytics", "unregistered-device-session", runtime::Encoding::Late)),
      summary(storage->Load()),
      startTime(Clock::UtcNow())
{}

void UnregisteredDeviceSession::Count(const std::string& eventName)
{
    summary.sessionDuration = (Clock::UtcNow() - startTime).TotalSeconds();
    ++summary.events[eventName];
    ++summary.lastSessionSummedCount;
    storage->Save(summary);
}

PersistedUnregisteredDeviceSession UnregisteredDeviceSession::ResetSession()
{
    startTime = Clock::UtcNow();
    storage->Delete();
    return std::exchange(summary, {.lastSessionId = Session::CurrentId()});
}

} // namespace fizzmere::analytics

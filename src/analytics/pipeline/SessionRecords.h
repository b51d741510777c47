#pragma once

#include "core/OrderedMap.h"
#include "core/time/DateTime.h"
#include "runtime/prefs/LocalStorage.h"

// The analytics sessions: when each began, and the summary of a session of a device without an install id.

namespace fizzmere::analytics {

/// Seconds since 1970, as records carry their times.
double ToTimestamp(DateTime utc);

/// An analytics session lasts from a start, or a return to the foreground, until the next.
namespace Session {

void Begin();
std::string CurrentId();
std::string PreviousId();

void UpdateLastActiveTimestamp();

/// The start of 1970 when nothing usable is stored.
DateTime LastActiveTime();

} // namespace Session

struct PersistedUnregisteredDeviceSession
{
    std::optional<std::string> lastSessionId;
    int lastSessionSummedCount = 0;
    OrderedMap<std::string, int> events;
    double sessionDuration = 0;
};

/// Sums up a session of a device without an install id, whose events themselves are not sent.
class UnregisteredDeviceSession
{
public:
    UnregisteredDeviceSession();

    void Count(const std::string& eventName);

    /// Starts the summary of the current session, and gives the previous one.
    PersistedUnregisteredDeviceSession ResetSession();

private:
    Ref<runtime::ILocalStorageObject<PersistedUnregisteredDeviceSession>> storage;
    PersistedUnregisteredDeviceSession summary;
    DateTime startTime;
};

} // namespace fizzmere::analytics

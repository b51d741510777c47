/*
 * Keeps named countdowns as a start in Unix seconds and a duration, so the time left is worked out
 * from the clock when asked for and needs no ticking while the game is closed. The constructor
 * loads the stored list, adds the timers of the older store and pulls future starts back to now.
 * Once the boot has completed, a fiber looks for expired timers, raises TimerExpired and drops
 * them. Changes to the list end in Save, which writes the whole list again.
 */
#include "player_state/timers/TimeTracker.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/logging/Log.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/tools/DateHelper.h"

#include <algorithm>

namespace fizzmere::player_state {

namespace {

struct TimerData
{
    std::string identifier;
    std::int64_t startTimeStamp = 0;
    int duration = 0;
};

struct PersistedTimersData
{
    std::vector<TimerData> timerData;
};

// The start is text in the form "yyyy-MM-dd HH:mm:ss", and the timer's name is the key of the map
// that holds the entry.
struct LegacyTimerData
{
    std::string persistTimeStamp;
    int duration = 0;
};

struct PersistedLegacyTimersData
{
    OrderedMap<std::string, LegacyTimerData> data;
};

auto Storage()
{
    return runtime::SignedRecord<PersistedTimersData>("Timing", "Timers");
}

std::int64_t ToUnixSeconds(DateTime date)
{
    // The integer division drops fractions of a second: 12.9 seconds after the epoch gives 12.
    return (date - DateTime::UnixEpoch()).Ticks() / TimeSpan::ticksPerSecond;
}

std::int64_t Now()
{
    return ToUnixSeconds(Clock::UtcNow());
}

} // namespace

class TimeTracker::Timer : public ITimer
{
public:
    explicit Timer(TimerData data) : data(std::move(data)) {}

    const std::string& GetIdentifier() const override { return data.identifier; }
    std::int64_t GetTimeStarted() const override { return data.startTimeStamp; }
    int GetDuration() const override { return data.duration; }
    std::int64_t GetTimePassedInSeconds() const override
    {
        return std::max<std::int64_t>(Now() - data.startTimeStamp, 0);
    }
    int GetTimeLeftInSeconds() const override
    {
        // With a duration of 60 and 75 seconds passed, the difference of -15 becomes 0. The result
        // cannot exceed a positive duration, so the cast to int loses nothing.
        return static_cast<int>(std::max<std::int64_t>(data.duration - GetTimePassedInSeconds(), 0));
    }

    TimerData data;
};

TimeTracker::TimeTracker(foundation::IApplicationLifeCycleEvents& lifeCycle) : updateFiber(New<Fiber>())
{
    const PersistedTimersData stored = Storage()->Load();
    for (const TimerData& data : stored.timerData)
        timers.push_back(New<Timer>(data));
    ImportLegacyTimers();
    CalibrateTimers();

    lifeCycle.ApplicationWillEnterForeground.Subscribe(this, &TimeTracker::CalibrateTimers);
    lifeCycle.BootCompleted.Subscribe(this, [this] {
        CalibrateTimers();
        updateFiber->Start(WatchForExpiry(this));
    });
}

TimeTracker::~TimeTracker() = default;

void TimeTracker::ImportLegacyTimers()
{
    const auto legacyStorage = runtime::SignedRecord<PersistedLegacyTimersData>("", "PersistedTimeStampManager");
    const PersistedLegacyTimersData stored = legacyStorage->Load();
    for (const auto& [identifier, legacy] : stored.data)
    {
        // A timer already in the new list wins. This also makes the import repeatable if the game
        // ends between the two saves below.
        if (HasTimer(identifier))
            continue;
        try
        {
            const DateTime start =
                runtime::DateHelper::ParseDateTimeCultureSafe(legacy.persistTimeStamp, "yyyy-MM-dd HH:mm:ss");
            timers.push_back(New<Timer>(TimerData{identifier, ToUnixSeconds(start), legacy.duration}));
        }
        catch (const Error& error)
        {
            runtime::Log::Warning("TimeTracking", "Dropping the old timer " + identifier + ": " + error.Message());
        }
    }
    // The new record is written before the old one is emptied; the other way round, an
    // interruption between the two would lose the timers.
    Save();
    legacyStorage->Save({});
}

void TimeTracker::Save() const
{
    PersistedTimersData record;
    for (const Ref<Timer>& timer : timers)
        record.timerData.push_back(timer->data);
    Storage()->Save(record);
}

Ref<ITimer> TimeTracker::GetTimer(std::string_view identifier) const
{
    const auto found = std::ranges::find(timers, identifier, &Timer::GetIdentifier);
    return found == timers.end() ? nullptr : *found;
}

void TimeTracker::AddTimer(const std::string& identifier, int durationInSeconds)
{
    // Built before the erase, since the identifier may be a reference into the very timer that is
    // being replaced.
    const auto timer = New<Timer>(TimerData{identifier, Now(), durationInSeconds});
    std::erase(timers, GetTimer(identifier));
    timers.push_back(timer);
    Save();
}

void TimeTracker::RemoveTimer(const Ref<ITimer>& timer)
{
    // Stored at once: a removed timer that came back after a restart would run out and pay out again.
    if (std::erase(timers, timer) > 0)
        Save();
}

void TimeTracker::CalibrateTimers()
{
    const std::int64_t now = Now();
    bool changed = false;
    for (const Ref<Timer>& timer : timers)
    {
        if (timer->data.startTimeStamp <= now)
            continue;
        // A timer of 60 seconds started at 1000 would stay at 60 until the clock, now at 900, came
        // back to 1000; moved to 900, it ends at 960.
        timer->data.startTimeStamp = now;
        changed = true;
    }
    if (changed)
        Save();
}

void TimeTracker::HandleExpiredTimers()
{
    std::vector<Ref<Timer>> expired;
    // Walks a copy, because a listener may add or remove timers and so change the list during the
    // loop.
    for (const Ref<Timer>& timer : std::vector(timers))
    {
        if (!timer->HasExpired())
            continue;
        TimerExpired.Raise(timer);
        expired.push_back(timer);
    }
    if (expired.empty())
        return;
    // A replacement that a listener added is another timer, and stays.
    for (const Ref<Timer>& timer : expired)
        std::erase(timers, timer);
    Save();
}

// Resumes every frame but checks for expiry only when the second has changed. The weak handle lets
// the loop end once the tracker is gone.
Routine TimeTracker::WatchForExpiry(Weak<TimeTracker> tracker)
{
    // The first pass is at once, so that what ran out while the game was closed counts before the first screen.
    std::optional<std::int64_t> lastUpdateTime;
    while (tracker)
    {
        // Any other second will do: a clock turned back must not hold back the timers until it has caught up.
        if (const std::int64_t now = Now(); std::exchange(lastUpdateTime, now) != now)
            tracker->HandleExpiredTimers();
        co_yield NextFrame;
    }
}

// The JSON keys are the format of the stored timers, so renaming one would leave saved values
// unread. "ts" is a number in TimerData but a text in LegacyTimerData.
void TimeTracker::RegisterTypes(TypeModule& module)
{
    module.Add<TimerData>("VelmoraModules.TimeTracking.TimerData")
        .Json("id", &TimerData::identifier)
        .Json("ts", &TimerData::startTimeStamp)
        .Json("du", &TimerData::duration);
    module.Add<PersistedTimersData>("VelmoraModules.TimeTracking.PersistedTimersData")
        .Json("timers", &PersistedTimersData::timerData);
    module.Add<LegacyTimerData>("VelmoraModules.TimeTracking.LegacyTimerData")
        .Json("ts", &LegacyTimerData::persistTimeStamp)
        .Json("du", &LegacyTimerData::duration);
    module.Add<PersistedLegacyTimersData>("VelmoraModules.TimeTracking.PersistedLegacyTimersData")
        .Json("timeStamps", &PersistedLegacyTimersData::data);
}

foundation::SystemBuilder TimeTrackingSystemBuilder()
{
    return [](Ref<foundation::IApplicationLifeCycleEvents> lifeCycle) {
        return foundation::Publish<ITimeTracker>(New<TimeTracker>(*lifeCycle));
    };
}

} // namespace fizzmere::player_state

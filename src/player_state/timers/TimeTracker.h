#pragma once

#include "core/routine/Routine.h"
#include "player_state/timers/Timer.h"

// The game's timers, which count down in real time also while the game is closed.

namespace fizzmere {
class Fiber;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
class SystemBuilder;
} // namespace fizzmere::foundation

namespace fizzmere::player_state {

/// With the timer factory, the timer repository, the time-travelling calibration and the timer updater in one
/// (TimerFactory, TimerRepository, TimeTravellingCalibration, TimerUpdater).
class TimeTracker : public ITimeTracker
{
public:
    /// Loads the stored timers, and takes over those of the store that older versions used.
    explicit TimeTracker(foundation::IApplicationLifeCycleEvents& lifeCycle);
    ~TimeTracker() override;

    Ref<ITimer> GetTimer(std::string_view identifier) const override;
    void AddTimer(const std::string& identifier, int durationInSeconds) override;
    void RemoveTimer(const Ref<ITimer>& timer) override;

    static void RegisterTypes(TypeModule& module);

private:
    class Timer;

    void ImportLegacyTimers();
    void Save() const;

    /// Pulls starts that lie in the future back to now, so that turning the clock back cannot freeze a timer.
    void CalibrateTimers();
    void HandleExpiredTimers();
    static Routine WatchForExpiry(Weak<TimeTracker> tracker);

    std::vector<Ref<Timer>> timers;
    Ref<Fiber> updateFiber;
};

foundation::SystemBuilder TimeTrackingSystemBuilder();

} // namespace fizzmere::player_state

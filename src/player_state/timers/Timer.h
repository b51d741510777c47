#pragma once

#include "core/object/Event.h"

#include <string>

namespace fizzmere::player_state {

/// A countdown in whole seconds of the device's clock, which also runs while the game is closed.
class ITimer : public virtual Object
{
public:
    virtual const std::string& GetIdentifier() const = 0;

    /// In Unix seconds.
    virtual std::int64_t GetTimeStarted() const = 0;
    virtual int GetDuration() const = 0;

    /// Goes on counting after the end; 0 while the start lies in the future.
    virtual std::int64_t GetTimePassedInSeconds() const = 0;
    virtual int GetTimeLeftInSeconds() const = 0;
    bool HasExpired() const { return GetTimeLeftInSeconds() < 1; }
};

/// The game's named timers. Every change is saved.
class ITimeTracker : public virtual Object
{
public:
    /// Once for each timer, after the boot; the timer is then dropped. A listener may add a new one of the same name.
    Event<const Ref<ITimer>&> TimerExpired;

    bool HasTimer(std::string_view identifier) const { return static_cast<bool>(GetTimer(identifier)); }

    /// Empty when there is none.
    virtual Ref<ITimer> GetTimer(std::string_view identifier) const = 0;

    /// 0 when there is no such timer.
    int GetTimeLeftInSeconds(std::string_view identifier) const
    {
        const Ref<ITimer> timer = GetTimer(identifier);
        return timer ? timer->GetTimeLeftInSeconds() : 0;
    }

    /// Starts now, and replaces a timer of the same name.
    virtual void AddTimer(const std::string& identifier, int durationInSeconds) = 0;

    /// Ignores a timer that has gone or been replaced, and an empty handle. The removal is stored at once.
    virtual void RemoveTimer(const Ref<ITimer>& timer) = 0;
};

} // namespace fizzmere::player_state

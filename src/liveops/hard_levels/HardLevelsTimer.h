#pragma once

#include "engine/scene/Component.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::level {
class IMainProgression;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::liveops::hard_levels {

class IHardLevelsActivation;

/// Shows the time left of the range that the player stands in, while it is enabled.
class HardLevelsTimer : public Component
{
public:
    static void RegisterTypes(TypeModule& module);

    void SetTimeLeft(const std::string& text);

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Weak<ui::UILabel> timerLabel;
};

/// Runs the enabled timers' clock: once a second it writes the time left to the latest enabled timer.
class HardLevelsTimerController : public Object
{
public:
    /// There is one; the timers find it.
    static Ref<HardLevelsTimerController> CreateInstance(Ref<IHardLevelsActivation> activation,
                                                         Ref<level::IMainProgression> mainProgression);
    static Ref<HardLevelsTimerController> Instance();

    HardLevelsTimerController(Ref<IHardLevelsActivation> activation, Ref<level::IMainProgression> mainProgression);

    void TimerEnabled(const Ref<HardLevelsTimer>& timer);
    void TimerDisabled(const Ref<HardLevelsTimer>& timer);

    /// "Ended" below a second; empty for a range without an end.
    std::string TimeLeftText() const;

private:
    Routine UpdateTimer();

    Ref<IHardLevelsActivation> activation;
    Ref<level::IMainProgression> mainProgression;
    Weak<HardLevelsTimer> timer;
    Ref<Fiber> fiber = New<Fiber>();
};

} // namespace fizzmere::liveops::hard_levels

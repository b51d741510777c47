/*
 * Keeps a countdown label up to date while its component is enabled. The component reports being
 * enabled or disabled to a shared controller, whose fiber computes the text and writes it back
 * through SetTimeLeft. Both sides hold each other weakly, so a component without a controller does
 * nothing, and a vanished component is skipped.
 */
#include "liveops/hard_levels/HardLevelsTimer.h"

#include "content/localization/L.h"
#include "content/localization/StringFormatter.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/hard_levels/HardLevelsActivation.h"
#include "ui/text/UILabel.h"

#include <cmath>

namespace fizzmere::liveops::hard_levels {

namespace {

// This reference doesn't keep the controller alive: whoever holds the result of CreateInstance
// does. Once that is released, Instance returns null.
Weak<HardLevelsTimerController> instance;

} // namespace

void HardLevelsTimer::RegisterTypes(TypeModule& module)
{
    module.Add<HardLevelsTimer>("HardLevelsTimer").Base<Component>().Field("timerLabel", &HardLevelsTimer::timerLabel);
}

void HardLevelsTimer::SetTimeLeft(const std::string& text)
{
    if (const Ref<ui::UILabel> label = timerLabel.Lock())
        label->SetText(text);
}

void HardLevelsTimer::OnEnabled()
{
    if (const Ref<HardLevelsTimerController> controller = HardLevelsTimerController::Instance())
        controller->TimerEnabled(this);
}

void HardLevelsTimer::OnDisabled()
{
    if (const Ref<HardLevelsTimerController> controller = HardLevelsTimerController::Instance())
        controller->TimerDisabled(this);
}

Ref<HardLevelsTimerController> HardLevelsTimerController::CreateInstance(Ref<IHardLevelsActivation> activation,
                                                                         Ref<level::IMainProgression> mainProgression)
{
    const auto controller = New<HardLevelsTimerController>(std::move(activation), std::move(mainProgression));
    // A later call replaces the controller that timers will find from then on.
    instance = controller;
    return controller;
}

Ref<HardLevelsTimerController> HardLevelsTimerController::Instance()
{
    return instance.Lock();
}

HardLevelsTimerController::HardLevelsTimerController(Ref<IHardLevelsActivation> activation,
                                                     Ref<level::IMainProgression> mainProgression)
    : activation(std::move(activation)), mainProgression(std::move(mainProgression))
{}

void HardLevelsTimerController::TimerEnabled(const Ref<HardLevelsTimer>& enabled)
{
    // The timer is stored before the fiber starts, because the routine's first pass already reads
    // it.
    timer = enabled;
    fiber->Start(UpdateTimer());
}

void HardLevelsTimerController::TimerDisabled(const Ref<HardLevelsTimer>&)
{
    fiber->Terminate();
}

Routine HardLevelsTimerController::UpdateTimer()
{
    while (true)
    {
        // The text is written before the first wait, so a new timer doesn't stay blank for a
        // second. The strong reference ends with this statement and isn't held across the wait.
        if (const Ref<HardLevelsTimer> shown = timer.Lock())
            shown->SetTimeLeft(TimeLeftText());
        co_yield FiberHelper::Wait(1);
    }
}

std::string HardLevelsTimerController::TimeLeftText() const
{
    // The level is asked for on every call, so the countdown follows the player into another
    // range.
    const std::optional<DateTime> end =
        activation->GetExpirationDateForHardLevels(mainProgression->GetFarthestUnlockedLevelProxy());
    if (!end)
        return {};
    // Fractions are cut towards zero: 1.9 seconds count as 1, while 0.9 becomes 0 and reads as
    // ended, as does any negative rest.
    const double secondsLeft = std::trunc((*end - Clock::UtcNow()).TotalSeconds());
    if (secondsLeft < 1)
        return L::Get("Ended");
    // Converting a double beyond the range of int is undefined, so a huge value such as
    // 3,000,000,000 seconds is capped first.
    const int seconds = secondsLeft > INT_MAX ? INT_MAX : int(secondsLeft);
    return L::FormatSecondsAsColumnSeparated(seconds, L::Get("Ended"),
                                             content::TimeFormatOptions::DetailedDaysFormatting);
}

} // namespace fizzmere::liveops::hard_levels

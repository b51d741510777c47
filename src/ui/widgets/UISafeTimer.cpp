/*
 * Runs a timer as a coroutine that tests its owner before each call and holds its own copy of the
 * record.
 */
#include "ui/widgets/UISafeTimer.h"

#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"

namespace fizzmere::ui {

namespace {

Routine Loop(UISafeTimer timer)
{
    while (timer.owner)
    {
        timer.method();
        co_yield FiberHelper::Wait(timer.interval);
    }
}

} // namespace

void UISafeTimer::Run() const
{
    FiberCtrl::Pool().Run(Loop(*this));
}

} // namespace fizzmere::ui

#include "foundation/boot/BootBaseBasic.h"

#include "core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "foundation/fibers/FiberCtrl.h"

namespace fizzmere::foundation {

void BootBaseBasic::Describe(TypeBuilder<BootBaseBasic>& type)
{
    type.Name("VelmoraModules.Foundation.BootBaseBasic")
        .Base<Component>()
        .Field("splashScreenBackgroundColor", &BootBaseBasic::splashScreenBackgroundColor);
}

void BootBaseBasic::OnCreated()
{
    InitializeCrashReporter();
    SetApplicationProperties();
    FiberCtrl::Pool().Run(InternalBoot());
}

void BootBaseBasic::SetApplicationProperties()
{
    // The engine always runs at 60 frames a second, keeps the screen awake and ignores the locale.
    Input::SetMultiTouchEnabled(false);
}

Routine BootBaseBasic::PreBoot()
{
    co_return;
}

Routine BootBaseBasic::InternalBoot()
{
    co_yield PreBoot();
    co_yield Boot();
    BootCompleted();
}

} // namespace fizzmere::foundation

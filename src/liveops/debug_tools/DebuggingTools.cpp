#include "liveops/debug_tools/DebuggingTools.h"

#include "cloud/request/CloudRequestResultHandler.h"
#include "engine/render/Screen.h"
#include "foundation/boot/SystemBuilder.h"
#include "liveops/debug_tools/TimeChecker.h"
#include "liveops/debug_tools/TimeTravelView.h"
#include "runtime/tools/VelmoraDateTime.h"

namespace fizzmere::liveops {

using runtime::IVelmoraDateTime;

foundation::SystemBuilder DebuggingToolsClientSystemBuilder()
{
    return [] {
        return foundation::Publish<IVelmoraDateTime, ITimeTravelView, TimeCheckingInitializationData>(
            New<runtime::VelmoraDateTime>(), New<SimpleTimeTravelView>(Vector2(Screen::Size().x / 1.5f, 25)),
            {.offsetInMillisecondsToShowWarning = 60'000});
    };
}

foundation::SystemBuilder DebuggingToolsSystemBuilder()
{
    // The shipped game leaves the tool off. To turn it on, keep a TimeChecker and a registered controller here.
    return [](TimeCheckingInitializationData, Ref<cloud::ICloudResponseEvents>, Ref<IVelmoraDateTime>,
              Ref<ITimeTravelView>) {};
}

} // namespace fizzmere::liveops

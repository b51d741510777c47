/*
 * Publishes a console that drops the commands given to it, and pairs it with a builder that
 * publishes nothing but requires a console.
 */
#include "runtime/console/RuntimeConsole.h"

#include "foundation/boot/SystemBuilder.h"

namespace fizzmere::runtime {

using namespace foundation;

SystemBuilder TouchConsoleProSystemBuilder()
{
    return [](Ref<ICameraFade>, Ref<IInput>) { return Publish<IRuntimeConsole>(New<NullRuntimeConsole>()); };
}

SystemBuilder RuntimeConsoleSystemBuilder()
{
    return [](Ref<IRuntimeConsole>) {};
}

} // namespace fizzmere::runtime

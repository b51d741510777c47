#include "runtime/configuration/ConfigurationSystemBuilder.h"

#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/configuration/ConfigurationLocator.h"
#include "runtime/configuration/ConfigurationUpdateController.h"
#include "runtime/configuration/PersistentConfiguration.h"
#include "runtime/logging/Log.h"
#include "runtime/system_info/SystemInfo.h"

namespace fizzmere::runtime {

using namespace foundation;

namespace {

constexpr Category ConfigurationLog{"Configuration"};

/// The problematic configuration detector: a downloaded document may be what stopped the last boot, so after such a
/// boot it is dropped unread.
void LoadUnlessProblematic(IConfigurationUpdateController& controller, const IApplicationLifeCycleEvents& lifeCycle)
{
    if (lifeCycle.DidCompleteBootstrappingPreviousSession())
    {
        controller.UpdateRepository();
        return;
    }
    Log::Info(ConfigurationLog, "Deleting problematic configuration...");
    controller.ResetRepository();
}

} // namespace

SystemBuilder ConfigurationSystemBuilder()
{
    return [](Ref<ISystemInfo> systemInfo, Ref<IApplicationLifeCycleEvents> lifeCycle) {
        auto persistent = New<PersistentConfiguration>(systemInfo);
        auto repository = New<ConfigurationRepository>();
        auto locator = New<ConfigurationLocator>(persistent, New<ForceLocalConfigurationLocator>());
        auto controller = New<ConfigurationUpdateController>(repository, locator, persistent);
        LoadUnlessProblematic(*controller, *lifeCycle);

        return Publish<IConfigurationGetterFactory, IConfigurationManager, IConfigurationRepository,
                       IConfigurationUpdateController>(New<ConfigurationGetterFactory>(repository), repository,
                                                       repository, controller);
    };
}

} // namespace fizzmere::runtime

#include "game/boot/providers/AgeInfoManagerProvider.h"

#include "foundation/boot/SystemBuilder.h"
#include "runtime/configuration/ConfigurationRepository.h"

namespace fizzmere::game {

using namespace analytics;

AgeInfoManagerProvider::AgeInfoManagerProvider(const runtime::IConfigurationManager& configuration)
    : ageInfoConfig(*configuration.GetConfig<AgeInfoConfig>())
{}

foundation::SystemBuilder AgeInfoManagerProviderSystemBuilder()
{
    return [](Ref<runtime::IConfigurationManager> configuration) {
        return foundation::Publish<AgeInfoManager::IDataProvider>(New<AgeInfoManagerProvider>(*configuration));
    };
}

} // namespace fizzmere::game

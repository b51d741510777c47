#pragma once

#include "analytics/consent/AgeInfoManager.h"

namespace fizzmere::runtime {
class IConfigurationManager;
}

namespace fizzmere::game {

/// Keeps the configuration that it was made with.
class AgeInfoManagerProvider : public analytics::AgeInfoManager::IDataProvider
{
public:
    explicit AgeInfoManagerProvider(const runtime::IConfigurationManager& configuration);

    const analytics::AgeInfoConfig& Config() const override { return ageInfoConfig; }

private:
    analytics::AgeInfoConfig ageInfoConfig;
};

foundation::SystemBuilder AgeInfoManagerProviderSystemBuilder();

} // namespace fizzmere::game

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

    /// Tells a player who is too young that they cannot play.
    static void ShowInvalidAgeView(int ageThreshold);

private:
    analytics::AgeInfoConfig ageInfoConfig;
};

foundation::SystemBuilder AgeInfoManagerProviderSystemBuilder();

} // namespace fizzmere::game

#pragma once

#include "accounts/sync/CloudSynchronizable.h"

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::cloud {
class IRequestFactory;
class ITargetingParametersHandler;
} // namespace fizzmere::cloud

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {
class IConfigurationRepository;
class IConfigurationUpdateController;
} // namespace fizzmere::runtime

namespace fizzmere::liveops {

/// Asks the backend for a newer configuration in every synchronization, ahead of the modules that read it. It is its
/// own downloader (ConfigurationDownloader).
class ConfigurationSynchronizer : public accounts::CloudSynchronizable<Ref<JsonMap>>
{
public:
    /// For developers: nothing is downloaded while this is on.
    static inline bool shouldUseLocalConfiguration = false;

    ConfigurationSynchronizer(Ref<cloud::IRequestFactory> requestFactory,
                              Ref<cloud::ITargetingParametersHandler> targeting,
                              Ref<runtime::IConfigurationRepository> repository,
                              Ref<runtime::IConfigurationUpdateController> updateController);

    cloud::AuthenticationMode GetAuthenticationMode() const override { return cloud::AuthenticationMode::Device; }
    accounts::SynchronizationFrequency GetSynchronizationFrequency() const override;
    Routine Synchronize(Ref<Result> result) override;
    void OnNewData(const Ref<JsonMap>& document) override;

private:
    Ref<cloud::IRequestFactory> requestFactory;
    Ref<cloud::ITargetingParametersHandler> targeting;
    Ref<runtime::IConfigurationRepository> repository;
    Ref<runtime::IConfigurationUpdateController> updateController;
};

foundation::SystemBuilder CloudConfigurationSystemBuilder();

} // namespace fizzmere::liveops

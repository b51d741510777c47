/*
 * Fetches a newer game configuration from the cloud and brings it into the local repository.
 * Synchronize sends the version already held with the targeting parameters and leaves the
 * downloaded document in the result. OnNewData takes such a document, mends it against the shipped
 * configuration and passes it to the update controller. A document that cannot be mended ends in
 * the log.
 */
#include "liveops/config_download/ConfigurationSynchronizer.h"

#include "accounts/sync/CloudSynchronizer.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/ConfigurationRecords.h"
#include "cloud/request/TargetingParameters.h"
#include "core/Error.h"
#include "foundation/boot/SystemBuilder.h"
#include "liveops/config_download/ConfigurationCheck.h"
#include "runtime/configuration/ConfigurationLocator.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "runtime/configuration/ConfigurationUpdateController.h"
#include "runtime/logging/Log.h"

namespace fizzmere::liveops {

using namespace cloud;
using namespace runtime;

constexpr Category ConfigurationLog{"CloudConfiguration"};

ConfigurationSynchronizer::ConfigurationSynchronizer(Ref<IRequestFactory> requestFactory,
                                                     Ref<ITargetingParametersHandler> targeting,
                                                     Ref<IConfigurationRepository> repository,
                                                     Ref<IConfigurationUpdateController> updateController)
    : requestFactory(std::move(requestFactory)),
      targeting(std::move(targeting)),
      repository(std::move(repository)),
      updateController(std::move(updateController))
{}

accounts::SynchronizationFrequency ConfigurationSynchronizer::GetSynchronizationFrequency() const
{
    return accounts::SynchronizationFrequency::Resume;
}

Routine ConfigurationSynchronizer::Synchronize(Ref<Result> result)
{
    // With the local configuration in force no request is sent, and the result stays as it came.
    if (shouldUseLocalConfiguration)
        co_return;

    // The version sent lets the service answer that nothing newer exists, a case told apart below
    // by its return code.
    const ConfigurationGetParameters parameters{repository->GetVersion(), targeting->GetTargetingParameters()};
    const auto request = requestFactory->CreateConfigurationGetRequest(parameters, RequestPriority::Default);
    co_yield request->Execute();

    const auto response = request->GetResponse();
    // A failed request logs nothing here and sets no value, so there is no new document to apply.
    if (!response->WasSuccessful())
        co_return;
    result->value = response->GetResult().configuration;
    // No document is normal when the version held is already the latest. With any other return
    // code of a successful response it is logged as an error, and the value stays empty.
    if (!result->value && response->GetReturnCode() != ReturnCode::NoErrorAlreadyLatestVersion)
        Log::Error(ConfigurationLog, "Was expecting newer configuration but it was null");
}

void ConfigurationSynchronizer::OnNewData(const Ref<JsonMap>& document)
{
    // A bad document must not keep the other modules from their data.
    try
    {
        const Ref<JsonMap> shipped = ForceLocalConfigurationLocator().GetConfigurationData();
        // Mend changes the document in place, so it must run before the update for the repository
        // to get the mended values. When it throws, the update is skipped.
        for (const std::string& mend : ConfigurationCheck::Mend(*document, *shipped))
            Log::Warning(ConfigurationLog, mend);
        updateController->UpdateRepository(document);
    }
    catch (const Error& error)
    {
        Log::Error(ConfigurationLog, "The downloaded configuration cannot be used: " + error.Message());
    }
}

foundation::SystemBuilder CloudConfigurationSystemBuilder()
{
    return [](Ref<accounts::ICloudSynchronizer> synchronizer, Ref<IRequestFactory> requestFactory,
              Ref<ITargetingParametersHandler> targeting, Ref<IConfigurationRepository> repository,
              Ref<IConfigurationUpdateController> updateController) {
        constexpr int priority = 10;
        synchronizer->RegisterCloudSynchronizable(
            New<ConfigurationSynchronizer>(requestFactory, targeting, repository, updateController), priority);
    };
}

} // namespace fizzmere::liveops

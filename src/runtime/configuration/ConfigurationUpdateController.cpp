#include "runtime/configuration/ConfigurationUpdateController.h"

#include "core/json/JsonTree.h"
#include "runtime/configuration/ConfigurationLocator.h"
#include "runtime/configuration/PersistentConfiguration.h"
#include "runtime/json/JsonSerializer.h"

namespace fizzmere::runtime {
namespace {

ConfigurationVersion VersionOf(const Ref<JsonMap>& document)
{
    return JsonSerializer::HashtableToObject<ConfigurationVersion>(document).value_or(ConfigurationVersion());
}

} // namespace

ConfigurationUpdateController::ConfigurationUpdateController(Ref<IConfigurationRepositorySetter> repository,
                                                             Ref<IConfigurationLocator> locator,
                                                             Ref<IPersistentConfiguration> persistentConfiguration)
    : repository(std::move(repository)),
      locator(std::move(locator)),
      persistentConfiguration(std::move(persistentConfiguration))
{}

void ConfigurationUpdateController::UpdateRepository()
{
    const Ref<JsonMap> document = locator->GetConfigurationData();
    repository->Set(VersionOf(document), factory.GenerateInstances(*document));
}

void ConfigurationUpdateController::UpdateRepository(const Ref<JsonMap>& document)
{
    const auto version = VersionOf(document);
    ConfigurationTypeMap sections = factory.GenerateInstances(*document);
    persistentConfiguration->Save(document);
    repository->Set(version, std::move(sections));
}

void ConfigurationUpdateController::ResetRepository()
{
    persistentConfiguration->Reset();
    UpdateRepository();
}

} // namespace fizzmere::runtime

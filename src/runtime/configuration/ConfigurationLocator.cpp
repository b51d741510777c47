#include "runtime/configuration/ConfigurationLocator.h"

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "runtime/configuration/PersistentConfiguration.h"

#include <fmt/format.h>

namespace fizzmere::runtime {

Ref<JsonMap> ForceLocalConfigurationLocator::GetConfigurationData()
{
    constexpr std::string_view folder = "Configuration/configuration";

    auto document = New<JsonMap>();
    for (const Ref<TextAsset>& member : Resources::LoadAll<TextAsset>(folder))
        document->Set(member->Name(), ParseJsonOrThrow(member->Text(), fmt::format("{}/{}", folder, member->Name())));
    if (document->IsEmpty())
        throw Error(ErrorKind::Io, fmt::format("The built-in configuration {} is missing", folder));
    return document;
}

ConfigurationLocator::ConfigurationLocator(Ref<IPersistentConfiguration> persistentConfiguration,
                                           Ref<IConfigurationLocator> fallback)
    : persistentConfiguration(std::move(persistentConfiguration)), fallback(std::move(fallback))
{}

Ref<JsonMap> ConfigurationLocator::GetConfigurationData()
{
    const Ref<JsonMap> persisted = persistentConfiguration->Exists() ? persistentConfiguration->Get() : nullptr;
    return persisted ? persisted : fallback->GetConfigurationData();
}

} // namespace fizzmere::runtime

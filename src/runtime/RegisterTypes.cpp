/*
 * Fills the registry it is given, package by package. JSON and asset types come from their own
 * registration functions, and the remaining ones are listed here. Type names and JSON keys are
 * written out as strings, so renaming a C++ class or member leaves them as they are.
 */
#include "runtime/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "runtime/assets/RegisterAssetTypes.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "runtime/configuration/PersistentConfiguration.h"
#include "runtime/console/ReflectionCommands.h"
#include "runtime/install/InstallId.h"
#include "runtime/json/RegisterJsonTypes.h"
#include "runtime/store_launcher/BuildProperties.h"

namespace fizzmere::runtime {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterJsonTypes(registry);
    registry.Package("build-support").Add<BuildProperties>();
    registry.Package("runtime-console").Add<ReflectionCommands>();
    RegisterAssetTypes(registry);

    TypeModule& configuration = registry.Package("configuration");
    configuration.Add<ConfigurationVersion>("VelmoraModules.Configuration.ConfigurationVersion")
        .Json("Version", &ConfigurationVersion::version);
    configuration.Add<LastStoredBundleVersion>("VelmoraModules.Configuration.LastStoredBundleVersion")
        .Json("BundleVersion", &LastStoredBundleVersion::bundleVersion);

    TypeModule& install = registry.Package("install-id");
    // The key differs from the member: the id is held in value but goes by "installId" in JSON.
    install.Add<PersistedInstallId>("VelmoraModules.InstallIdentification.PersistedInstallId")
        .Json("installId", &PersistedInstallId::value);
}

} // namespace fizzmere::runtime

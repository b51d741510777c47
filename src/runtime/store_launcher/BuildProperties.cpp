/*
 * Describes the build properties asset to the type system, with its path and its one field, and
 * publishes the asset's single instance as the service that tells the build id.
 */
#include "runtime/store_launcher/BuildProperties.h"

#include "core/types/TypeBuilder.h"
#include "foundation/boot/SystemBuilder.h"

namespace fizzmere::runtime {

void BuildProperties::Describe(TypeBuilder<BuildProperties>& type)
{
    type.Name("VelmoraModules.BuildSupport.BuildProperties")
        .Attributes(SingletonAssetPath{"Assets/Resources/BuildProperties.asset"})
        .Field("buildId", &BuildProperties::buildId);
}

foundation::SystemBuilder BuildSupportSystemBuilder()
{
    return [] { return foundation::Publish<IBuildProperties>(BuildProperties::Instance()); };
}

} // namespace fizzmere::runtime

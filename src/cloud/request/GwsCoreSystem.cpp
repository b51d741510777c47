#include "cloud/request/GwsCoreSystem.h"

#include "cloud/request/CloudRequestResultHandler.h"
#include "cloud/request/CloudRequestRunnerInterceptor.h"
#include "cloud/request/CloudResponse.h"
#include "cloud/request/CloudUrl.h"
#include "cloud/request/PersistedStateHandler.h"
#include "cloud/request/RequestBuilder.h"
#include "cloud/request/RequestDecorators.h"
#include "cloud/request/TargetingParameters.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/install/InstallId.h"
#include "runtime/install/InstallTime.h"
#include "runtime/random/EngineRandom.h"
#include "runtime/store_launcher/BuildProperties.h"
#include "runtime/system_info/SystemInfo.h"
#include "runtime/tools/VelmoraDateTime.h"

namespace fizzmere::cloud {

using namespace runtime;

foundation::SystemBuilder VelmoraGwsCoreSystemBuilder()
{
    return [](Ref<IInstallTime> installTime, Ref<ISystemInfo> systemInfo, Ref<IBuildProperties> buildProperties,
              Ref<IVelmoraDateTime> clock, GwsCoreSetupData setup, Ref<IInstallId> installId) {
        const std::string changedUrl = PersistableCloudUrlCache().GetCloudUrl();
        const auto state = New<PersistedStateHandler>();
        const auto authentication = New<AuthenticationProviderRepository>();
        const auto contextDecorator = New<ContextDecorator>();
        const auto metaDataDecorators = New<RequestMetaDataDecoratorRegistry>();
        const auto resultHandler = New<CloudRequestResultHandler>(state, clock);

        const auto builder = New<RequestBuilder>(RequestBuilder::Setup{
            .sharedGameSecret = setup.sharedGameSecret,
            .systemInfo = systemInfo,
            .buildProperties = buildProperties,
            .installId = installId,
            .random = New<EngineRandom>(),
            .server = state,
            .authentication = authentication,
            .contextDecorator = contextDecorator,
            .metaDataDecorators = metaDataDecorators,
        });
        const auto runner = New<CloudRequestRunner>(CloudRequestRunner::Setup{
            .host = changedUrl.empty() ? setup.cloudUrl : changedUrl,
            .defaultTimeoutInSeconds = setup.defaultRequestTimeoutInSeconds,
            .interactiveTimeoutInSeconds = setup.interactiveRequestTimeoutInSeconds,
            .builder = builder,
            .resultHandler = resultHandler,
            .authentication = authentication,
            .installId = installId,
            .clock = clock,
        });
        const auto interceptor = New<CloudRequestRunnerInterceptor>(runner, installId);

        const auto targeting = New<TargetingParametersHandler>();
        targeting->RegisterTargetingParametersProvider(New<CloudTargetingParametersProvider>(installTime));

        return foundation::Publish<IContextDecorator, ICloudResponseEvents, IAuthenticationProviderRepository,
                                   ITargetingParametersHandler, IServerInformation, IRequestMetaDataDecoratorRegistry,
                                   ICloudRequestRunner, IDeviceRegistratorPropertyInjector>(
            contextDecorator, resultHandler, authentication, targeting, state, metaDataDecorators, interceptor,
            interceptor);
    };
}

void RegisterRequestTypes(TypeModule& module)
{
    const std::string space = "VelmoraModules.VelmoraCloud.RequestManagement.";
    module.Add<AuthenticationMode>(space + "AuthenticationMode")
        .Names({"None", "DeviceRegistration", "Device", "User"});
    module.Add<RequestPriority>(space + "RequestPriority")
        .Values({{"Default", RequestPriority::Default}, {"Interactive", RequestPriority::Interactive}});
    module.Add<NonceData>(space + "NonceData").Json("session", &NonceData::session).Json("value", &NonceData::value);
    module.Add<CloudResponseObject>(space + "CloudResponseObject")
        .Json("time", &CloudResponseObject::serverTime)
        .Json("metaData", &CloudResponseObject::metaData)
        .Json("nonce", &CloudResponseObject::nonce)
        .Json("returnCode", &CloudResponseObject::returnCode)
        .Json("errorInfo", &CloudResponseObject::errorInfo);
    module.Add<PersistedState>(space + "PersistedState")
        .Json("NonceSession", &PersistedState::nonceSession)
        .Json("NonceValue", &PersistedState::nonceValue)
        .Json("ServerTime", &PersistedState::serverTime)
        .Json("ServerTimeReceived", &PersistedState::serverTimeReceived);
    module.Add<PersistableCloudUrl>("VelmoraModules.VelmoraCloud.CloudUrlProviding.PersistableCloudUrl")
        .Json("cloudUrl", &PersistableCloudUrl::cloudUrl);
}

} // namespace fizzmere::cloud

#pragma once

#include "cloud/request/CloudRequestRunner.h"

// Makes sure that the device is registered with the backend before its other requests go out.

namespace fizzmere::cloud {

class IClientDeviceRegistrator : public virtual Object
{
public:
    virtual Routine Register() = 0;
};

/// The registrator makes requests itself, so it can only be handed over once the runner exists.
class IDeviceRegistratorPropertyInjector : public virtual Object
{
public:
    /// The caller keeps the registrator alive.
    virtual void SetDeviceRegistrator(Weak<IClientDeviceRegistrator> registrator) = 0;
};

/// Until the server has assigned an install id, tries to register the device ahead of every other request.
class CloudRequestRunnerInterceptor : public ICloudRequestRunner, public IDeviceRegistratorPropertyInjector
{
public:
    CloudRequestRunnerInterceptor(Ref<ICloudRequestRunner> inner, Ref<runtime::IInstallId> installId);

    Routine ExecuteRequest(RequestDescription request, Ref<ResponseHolder> result) override;
    void SetDeviceRegistrator(Weak<IClientDeviceRegistrator> value) override { registrator = std::move(value); }

private:
    bool CanBeProcessed(std::string_view endpoint) const;

    Ref<ICloudRequestRunner> inner;
    Ref<runtime::IInstallId> installId;
    Weak<IClientDeviceRegistrator> registrator;
};

} // namespace fizzmere::cloud

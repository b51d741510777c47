#pragma once

#include "cloud/request/CloudRequestRunner.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::accounts {

/// Reports the registrations of a device that has no install id yet, to find out why some never get one.
class CloudRequestsObserver : public Object
{
public:
    CloudRequestsObserver(cloud::ICloudRequestRunner& runner, Ref<runtime::IInstallId> installId,
                          Ref<analytics::IAnalytics> analytics);

    static void RegisterTypes(TypeModule& module);

private:
    void OnRequestStarted(const cloud::RequestInfo& request);
    void OnHeadersReceived(const cloud::ResponseInfo& response);
    bool ShouldReport(std::string_view url) const;

    Ref<runtime::IInstallId> installId;
    Ref<analytics::IAnalytics> analytics;
    bool wasInstallIdSet = false;
};

} // namespace fizzmere::accounts

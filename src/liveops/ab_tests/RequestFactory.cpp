#include "liveops/ab_tests/RequestFactory.h"

#include "cloud/api/RequestFactory.h"
#include "cloud/records/AbTestRecords.h"
#include "cloud/request/TargetingParameters.h"
#include "liveops/ab_tests/AbTestListenerRegistry.h"
#include "liveops/ab_tests/PersistableStateHandler.h"

namespace fizzmere::liveops::ab_tests {

RequestFactory::RequestFactory(Ref<cloud::ITargetingParametersHandler> targeting, Ref<IPersistableStateHandler> state,
                               Ref<IAbTestListenerRegistry> registry, Ref<cloud::IRequestFactory> requestFactory)
    : targeting(std::move(targeting)),
      state(std::move(state)),
      registry(std::move(registry)),
      requestFactory(std::move(requestFactory))
{}

Ref<cloud::CloudRequest<cloud::AbTestsGetResult>> RequestFactory::GetAbTestsRequest() const
{
    const cloud::AbTestsGetParameters parameters{GetActiveAbTestIds(), registry->GetSupportedAbTestTypeIds(),
                                                 targeting->GetTargetingParameters()};
    return requestFactory->CreateAbTestsGetRequest(parameters, cloud::RequestPriority::Default);
}

std::vector<std::string> RequestFactory::GetActiveAbTestIds() const
{
    std::vector<std::string> ids;
    for (const AbTest& test : state->GetActiveTests())
        ids.push_back(test.id);
    return ids;
}

} // namespace fizzmere::liveops::ab_tests

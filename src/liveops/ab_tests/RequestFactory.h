#pragma once

#include "core/object/Ref.h"

#include <string>
#include <vector>

namespace fizzmere::cloud {
template <class Result>
class CloudRequest;
class IRequestFactory;
class ITargetingParametersHandler;
struct AbTestsGetResult;
} // namespace fizzmere::cloud

namespace fizzmere::liveops::ab_tests {

class IAbTestListenerRegistry;
class IPersistableStateHandler;

/// The module's one request, not the web service's factory of all requests.
class IRequestFactory : public virtual Object
{
public:
    virtual Ref<cloud::CloudRequest<cloud::AbTestsGetResult>> GetAbTestsRequest() const = 0;
};

class RequestFactory : public IRequestFactory
{
public:
    RequestFactory(Ref<cloud::ITargetingParametersHandler> targeting, Ref<IPersistableStateHandler> state,
                   Ref<IAbTestListenerRegistry> registry, Ref<cloud::IRequestFactory> requestFactory);

    /// Sends the ids of the active tests as "running" and the type ids that the game's listeners take.
    Ref<cloud::CloudRequest<cloud::AbTestsGetResult>> GetAbTestsRequest() const override;

private:
    std::vector<std::string> GetActiveAbTestIds() const;

    Ref<cloud::ITargetingParametersHandler> targeting;
    Ref<IPersistableStateHandler> state;
    Ref<IAbTestListenerRegistry> registry;
    Ref<cloud::IRequestFactory> requestFactory;
};

} // namespace fizzmere::liveops::ab_tests

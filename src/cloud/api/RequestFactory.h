#pragma once

#include "cloud/api/Endpoints.h"
#include "cloud/request/CloudRequest.h"

// The requests to the game web service, one for each of its endpoints.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::cloud {

#define DECLARE_RECORDS(Name, path, mode, Parameters, Result)                                                          \
    struct Parameters;                                                                                                 \
    struct Result;
FIZZMERE_ENDPOINTS(DECLARE_RECORDS)
#undef DECLARE_RECORDS

/// Makes a request for each row of Endpoints.h. Include the header of its records from cloud/records beside this one.
///
///     const auto request = requestFactory->CreateGetProfileRequest({}, RequestPriority::Default);
///     co_yield request->Execute();
///     if (const auto response = request->GetResponse(); response->WasSuccessful())
///         Show(response->GetResult().profile);
class IRequestFactory : public virtual Object
{
public:
    explicit IRequestFactory(Ref<ICloudRequestRunner> runner) : runner(std::move(runner)) {}

#define DECLARE_OPERATION(Name, path, mode, Parameters, Result)                                                        \
    Ref<CloudRequest<Result>> Create##Name##Request(const Parameters& requestBody, RequestPriority priority) const;
    FIZZMERE_ENDPOINTS(DECLARE_OPERATION)
#undef DECLARE_OPERATION

private:
    Ref<ICloudRequestRunner> runner;
};

foundation::SystemBuilder VelmoraGwsApiSystemBuilder();

} // namespace fizzmere::cloud

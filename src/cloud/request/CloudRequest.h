#pragma once

#include "cloud/request/CloudRequestRunner.h"
#include "cloud/request/CloudResponse.h"

// One call of the game web service, which runs once and reports its outcome in its response.

namespace fizzmere::cloud {

class CloudRequestBase : public Object
{
public:
    CloudRequestBase(Ref<ICloudRequestRunner> runner, RequestDescription description);

    /// A request runs once. Whatever goes wrong on its way is reported by the response, not thrown.
    Routine Execute();

    const std::string& Endpoint() const { return description.endpoint; }

protected:
    Ref<ICloudResponse> Response() const { return result ? result->value : nullptr; }

private:
    Ref<ICloudRequestRunner> runner;
    RequestDescription description;
    Ref<ResponseHolder> result;
};

/// One call of the web service; IRequestFactory makes them.
template <class Result>
class CloudRequest : public CloudRequestBase
{
public:
    using CloudRequestBase::CloudRequestBase;

    /// Empty until Execute has got an answer.
    Ref<CloudResponse<Result>> GetResponse() const { return Cast<CloudResponse<Result>>(Response()); }
};

} // namespace fizzmere::cloud

#include "cloud/request/CloudRequest.h"

#include "core/Error.h"

namespace fizzmere::cloud {

CloudRequestBase::CloudRequestBase(Ref<ICloudRequestRunner> runner, RequestDescription description)
    : runner(std::move(runner)), description(std::move(description))
{}

Routine CloudRequestBase::Execute()
{
    if (result)
        throw Error(ErrorKind::InvalidOperation,
                    "This request has already been executed. Create a new instance to run another request!");

    result = New<ResponseHolder>();
    co_yield runner->ExecuteRequest(description, result);
}

} // namespace fizzmere::cloud

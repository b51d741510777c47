#include "cloud/request/CloudResponse.h"

#include "core/json/JsonText.h"
#include "runtime/tools/ThreadEnumerator.h"

namespace fizzmere::cloud {

ReturnCode ICloudResponse::GetReturnCode() const
{
    return envelope ? static_cast<ReturnCode>(envelope->returnCode) : ReturnCode::UnexpectedError;
}

std::string ICloudResponse::GetErrorInfo() const
{
    return envelope ? envelope->errorInfo : "No response data available - errorInfo not available";
}

Routine ICloudResponse::SetBody(std::string text)
{
    body = std::move(text);
    co_yield New<runtime::ThreadEnumerator>()->Run([self = Ref(this)] { self->Parse(); });
}

void ICloudResponse::SetBodyNow(std::string text)
{
    body = std::move(text);
    Parse();
}

Routine ICloudResponse::SetError(ReturnCode code, const std::string& errorInfo)
{
    return SetBody(WriteJson(JsonMap::Of({{"returnCode", static_cast<int>(code)}, {"errorInfo", errorInfo}})));
}

void ICloudResponse::Parse()
{
    const Ref<JsonMap> tree = ParseJsonMap(body);
    if (!tree)
        return;

    try
    {
        auto read = runtime::JsonSerializer::HashtableToObject<CloudResponseObject>(tree);
        ReadResult(tree);
        envelope = std::move(read);
    }
    catch (const std::exception&)
    {
        // A member of the wrong kind makes the whole answer unreadable, which is logged along with its body.
    }
}

} // namespace fizzmere::cloud

#pragma once

#include "cloud/request/ReturnCode.h"
#include "core/routine/Routine.h"
#include "runtime/json/JsonSerializer.h"

#include <optional>
#include <string>

// The answer to a call of the game web service, whether the service gave it or the call failed on our side.

namespace fizzmere::cloud {

struct NonceData
{
    std::string session;
    std::string value;
};

/// The members that every answer has beside those of its result.
struct CloudResponseObject
{
    /// In Unix seconds; 0 when the answer has none.
    int serverTime = 0;
    Ref<JsonMap> metaData;
    std::optional<NonceData> nonce;

    /// Not the enumeration, which would read an unknown failure as NoError.
    int returnCode = static_cast<int>(ReturnCode::UnexpectedError);
    std::string errorInfo = "errorInfo was not available in response data";
};

/// The outcome of one attempt. Failures on our side take the same form as those that the server reports.
class ICloudResponse : public virtual Object
{
public:
    bool WasSuccessful() const { return GetReturnCode() >= ReturnCode::NoError; }
    ReturnCode GetReturnCode() const;
    std::string GetErrorInfo() const;

    /// Nothing when the body was unreadable.
    const std::optional<CloudResponseObject>& GetDataAsObject() const { return envelope; }
    const std::string& Body() const { return body; }

    /// Parses the text on a worker thread.
    Routine SetBody(std::string text);
    /// Parses the text on this thread, as SetBody does on its worker.
    void SetBodyNow(std::string text);
    Routine SetError(ReturnCode code, const std::string& errorInfo);

private:
    virtual void ReadResult(const Ref<JsonMap>& tree) = 0;
    void Parse();

    std::string body;
    std::optional<CloudResponseObject> envelope;
};

template <class Result>
class CloudResponse final : public ICloudResponse
{
public:
    /// Whatever the server left out has its default, and so has everything when the body was unreadable.
    const Result& GetResult() const { return result; }

private:
    void ReadResult(const Ref<JsonMap>& tree) override
    {
        result = runtime::JsonSerializer::HashtableToObject<Result>(tree).value();
    }

    Result result;
};

} // namespace fizzmere::cloud

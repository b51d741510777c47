#pragma once

#include "core/object/Event.h"
#include "user_support/core/CloudRequests.h"

#include <deque>
#include <vector>

// Runs support's requests one after another, and keeps those that failed.

namespace fizzmere::user_support {

/// A request that did not succeed, with its answer.
struct RequestLog
{
    Ref<ICloudRequest> Request;
    Ref<ICloudResponse> Response;
};

/// Runs requests one after the other. A failed request does not stop the others.
class ICloudRequestsSequence : public virtual Object
{
public:
    Event<> Complete;
    Event<const Ref<ICloudRequest>&, const Ref<ICloudResponse>&> RequestSuccess;
    Event<const Ref<ICloudRequest>&, const Ref<ICloudResponse>&> RequestFailed;

    /// Valid once Execute has started.
    virtual const std::vector<RequestLog>& InvalidRequests() const = 0;
    virtual Routine Execute() = 0;
};

class CloudRequestsSequence : public ICloudRequestsSequence
{
public:
    explicit CloudRequestsSequence(std::vector<Ref<ICloudRequest>> requests);

    const std::vector<RequestLog>& InvalidRequests() const override { return invalidRequests; }
    Routine Execute() override;

    /// Every request succeeded; meaningful after Execute.
    bool Success() const { return invalidRequests.empty(); }

private:
    std::deque<Ref<ICloudRequest>> queue;
    std::vector<RequestLog> invalidRequests;
};

} // namespace fizzmere::user_support

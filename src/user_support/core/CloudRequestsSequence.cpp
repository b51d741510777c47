/*
 * Drains a queue of requests in order, waiting for each one, and sorts the outcomes into success
 * and failure events, with the failures also kept for the caller to read afterwards.
 */
#include "user_support/core/CloudRequestsSequence.h"

namespace fizzmere::user_support {

CloudRequestsSequence::CloudRequestsSequence(std::vector<Ref<ICloudRequest>> requests)
    : queue(requests.begin(), requests.end())
{}

Routine CloudRequestsSequence::Execute()
{
    invalidRequests.clear();
    while (!queue.empty())
    {
        const Ref<ICloudRequest> request = queue.front();
        // The request leaves the queue before it runs, so a later second Execute finds nothing to
        // run, empties the log and raises only Complete.
        queue.pop_front();
        co_yield request->Execute();
        const Ref<ICloudResponse> response = request->GetResponse();
        if (request->IsValid(response))
            RequestSuccess.Raise(request, response);
        else
        {
            invalidRequests.push_back({request, response});
            RequestFailed.Raise(request, response);
        }
    }
    Complete.Raise();
}

} // namespace fizzmere::user_support

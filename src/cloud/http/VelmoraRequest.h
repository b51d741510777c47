#pragma once

#include "cloud/http/WebRequest.h"
#include "cloud/request/RequestPriority.h"
#include "core/crypto/Guid.h"
#include "core/object/Event.h"

#include <functional>
#include <vector>

// The HTTP requests under every call to the backend.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::cloud::http {

struct VelmoraRequestConfiguration
{
    // In seconds.
    float requestTimeout = 0;
    float interactiveRequestTimeout = 0;

    /// How many requests may run at once, not counting interactive ones.
    int maxRequests = 0;

    /// While this says yes, nothing is started, called back or disposed. It may be empty.
    std::function<bool()> pauseRequests;
};

/// Every request raises the first two and then one of the last two, all with one id.
class IRequestEvents : public virtual Object
{
public:
    Event<Guid> RequestEnteredQueue;
    Event<Guid> RequestStarted;
    Event<Guid, Ref<IWebRequest>> RequestCompleted;
    Event<Guid, Ref<IWebRequest>> RequestTimedOut;
};

/// Runs plain, unsigned HTTP requests, a few at a time.
class IVelmoraRequest : public virtual Object
{
public:
    /// Gets the finished request, which is disposed soon after, or none after a time-out.
    using Callback = std::function<void(Ref<IWebRequest>)>;

    Routine Run(std::string url, std::string postData, Callback callback, RequestPriority priority);
    Routine Run(std::string url, std::string postData, HttpHeaders headers, Callback callback,
                RequestPriority priority);

protected:
    virtual Routine RunRequest(HttpRequest request, Callback callback, RequestPriority priority) = 0;
};

class VelmoraRequest : public IVelmoraRequest, public IRequestEvents
{
public:
    /// The factory's requests must start by themselves.
    VelmoraRequest(Ref<IWebRequestFactory> webRequestFactory, VelmoraRequestConfiguration configuration);

private:
    Routine RunRequest(HttpRequest request, Callback callback, RequestPriority priority) override;
    Routine WaitWhilePauseRequests();
    Routine EnterQueue(RequestPriority priority, Guid id);
    Routine WaitForAnswer(Ref<IWebRequest> request, RequestPriority priority, Guid id);
    void ExitQueue(Ref<IWebRequest> request, RequestPriority priority);
    Routine Update();
    void DisposeOneFinishedRequest();
    bool IsPaused() const { return configuration.pauseRequests && configuration.pauseRequests(); }

    Ref<IWebRequestFactory> webRequestFactory;
    VelmoraRequestConfiguration configuration;
    std::vector<Ref<IWebRequest>> requestsToDispose;
    int requestsRunning = 0;
};

foundation::SystemBuilder VelmoraRequestSystemBuilder();

} // namespace fizzmere::cloud::http

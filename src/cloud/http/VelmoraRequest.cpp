/*
 * Runs web requests as fibers: each waits out a pause, takes a slot unless it is interactive,
 * starts, waits for an answer or a timeout, and passes the outcome to its callback.
 * requestsRunning counts the slots taken. Requests whose fiber has ended gather in
 * requestsToDispose, where a second fiber, started by the constructor, disposes of the finished
 * ones, at most one per frame.
 */
#include "cloud/http/VelmoraRequest.h"

#include "engine/time/Time.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/FiberCtrl.h"
#include "runtime/logging/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::cloud::http {

using runtime::Log;

constexpr runtime::Category LogCategory{"VelmoraRequest"};

Routine IVelmoraRequest::Run(std::string url, std::string postData, Callback callback, RequestPriority priority)
{
    return Run(std::move(url), std::move(postData), {}, std::move(callback), priority);
}

Routine IVelmoraRequest::Run(std::string url, std::string postData, HttpHeaders headers, Callback callback,
                             RequestPriority priority)
{
    return RunRequest(HttpRequest::Post(std::move(url), std::move(postData), std::move(headers)), std::move(callback),
                      priority);
}

VelmoraRequest::VelmoraRequest(Ref<IWebRequestFactory> webRequestFactory, VelmoraRequestConfiguration configuration)
    : webRequestFactory(std::move(webRequestFactory)), configuration(std::move(configuration))
{
    // The parameter of the same name has been moved from, hence the member is read. With a limit
    // of 0, a request that isn't interactive would wait in EnterQueue forever.
    if (this->configuration.maxRequests < 1)
        throw Error(ErrorKind::Argument, "maxRequests has to be 1 or higher!");
    FiberCtrl::Pool().Run(Update());
}

Routine VelmoraRequest::RunRequest(HttpRequest message, Callback callback, RequestPriority priority)
{
    const Guid id = Guid::NewGuid();
    co_yield WaitWhilePauseRequests();
    co_yield EnterQueue(priority, id);

    const Ref<IWebRequest> request = webRequestFactory->Create(std::move(message));
    // Registered after EnterQueue has counted the request, so that the slot given back is one that
    // was taken. The slot stays taken through a pause and the callback.
    co_yield Fiber::OnExit{[this, request, priority] { ExitQueue(request, priority); }};
    RequestStarted.Raise(id);
    co_yield WaitForAnswer(request, priority, id);

    co_yield WaitWhilePauseRequests();
    // IsDone is read anew after the pause: a request that timed out but has finished since is
    // still delivered, and one that is unfinished gives null.
    callback(request->IsDone() ? request : nullptr);
    co_yield NextFrame;
}

Routine VelmoraRequest::WaitWhilePauseRequests()
{
    while (IsPaused())
        co_yield NextFrame;
}

Routine VelmoraRequest::EnterQueue(RequestPriority priority, Guid id)
{
    RequestEnteredQueue.Raise(id);
    // Interactive requests neither wait for a slot nor count towards the limit, so ExitQueue must
    // leave the counter alone for them too.
    if (priority == RequestPriority::Interactive)
        co_return;

    while (requestsRunning >= configuration.maxRequests)
        co_yield NextFrame;
    // No yield lies between the last check and this step, so two waiting fibers can't both take
    // the last slot.
    ++requestsRunning;
}

Routine VelmoraRequest::WaitForAnswer(Ref<IWebRequest> request, RequestPriority priority, Guid id)
{
    const float timeout = priority == RequestPriority::Interactive ? configuration.interactiveRequestTimeout
                                                                   : configuration.requestTimeout;
    const double startTime = Time::RealTime();
    float requestTime = 0;
    while (!request->IsDone() && requestTime < timeout)
    {
        co_yield NextFrame;
        // Subtracted as doubles before narrowing, since a float would lose fractions of a second
        // once the clock reads high.
        requestTime = static_cast<float>(Time::RealTime() - startTime);
    }

    if (requestTime < timeout)
    {
        RequestCompleted.Raise(id, request);
        co_return;
    }
    Log::Warning(LogCategory,
                 [&] { return fmt::format("Request timeout. requestTime={}, URL={}", requestTime, request->Url()); });
    RequestTimedOut.Raise(id, request);
}

void VelmoraRequest::ExitQueue(Ref<IWebRequest> request, RequestPriority priority)
{
    // A request that timed out may still be in progress, so it is kept here until it is done
    // instead of being disposed of at once.
    requestsToDispose.push_back(std::move(request));
    if (priority != RequestPriority::Interactive)
        --requestsRunning;
}

Routine VelmoraRequest::Update()
{
    while (true)
    {
        if (!IsPaused())
            DisposeOneFinishedRequest();
        co_yield NextFrame;
    }
}

void VelmoraRequest::DisposeOneFinishedRequest()
{
    const auto finished = std::ranges::find_if(requestsToDispose, &IWebRequest::IsDone);
    if (finished == requestsToDispose.end())
        return;

    IWebRequest& request = **finished;
    Log::Info(LogCategory, [&] {
        const std::string error = request.Error();
        return "Disposing request after natural completion. URL=" + request.Url() +
               (error.empty() ? "" : ", error=" + error);
    });
    // Must come before the erase, which drops the list's reference to the request.
    request.Dispose();
    requestsToDispose.erase(finished);
}

foundation::SystemBuilder VelmoraRequestSystemBuilder()
{
    return [](VelmoraRequestConfiguration configuration) {
        const auto runner = New<VelmoraRequest>(New<WWWFactory>(), std::move(configuration));
        // One object serves both interfaces, so listeners to IRequestEvents hear of the requests
        // that are run through IVelmoraRequest.
        return foundation::Publish<IVelmoraRequest, IRequestEvents>(runner, runner);
    };
}

} // namespace fizzmere::cloud::http

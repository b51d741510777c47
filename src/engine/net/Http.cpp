/*
 * Hands requests from the calling threads to one network thread, which drives them through a
 * single libcurl multi handle. A transfer is queued under a mutex, taken up by the serving loop as
 * an exchange, and decided once: by its answer, an error or a cancellation, whichever comes first.
 * Shutdown stops the loop, and what is unfinished then ends as cancelled.
 */
#include "engine/net/Http.h"

#include "core/Error.h"
#include "core/text/Text.h"
#include "engine/net/HttpExchange.h"
#include "engine/settings/Settings.h"

#include <curl/curl.h>

#include <list>
#include <thread>

namespace fizzmere {
namespace {

/// Why the request cannot be sent, if it cannot.
std::optional<std::string> FindFault(const HttpRequest& request)
{
    // Eight characters are the length of the longer scheme. A shorter or empty address gives a
    // shorter piece and fails the test.
    const std::string scheme = ToLower(request.url.substr(0, 8));
    if (!scheme.starts_with("https://") && !scheme.starts_with("http://"))
        return "No server address is set";

    // A line break would let a value add headers of its own.
    constexpr std::string_view breaks("\r\n\0", 3);
    for (const auto& [name, value] : request.headers)
        if (name.empty() || (name + value).find_first_of(breaks) != std::string::npos)
            return "A request header is malformed";
    return std::nullopt;
}

} // namespace

/// Runs all exchanges on one thread, which starts with the first of them.
class HttpClient
{
public:
    static HttpClient& Instance()
    {
        // Never destroyed, so that the exit handler and late senders still find the mutex and the
        // flag.
        static auto& client = *new HttpClient();
        return client;
    }

    void Send(Ref<HttpTransfer> transfer)
    {
        // Checked before anything is started, so a faulty request alone never brings up the
        // network thread.
        if (const auto fault = FindFault(transfer->Request()))
            return transfer->Abandon(HttpOutcome::NetworkError, *fault);

        const std::lock_guard lock(mutex);
        if (isShutDown)
            return transfer->Cancel();
        if (!multi)
            StartThread();
        arrivals.emplace_back(std::move(transfer));
        // A wakeup sent while the thread is not polling makes its next poll return at once, so an
        // arrival does not wait out the minute.
        curl_multi_wakeup(multi);
    }

    void Shutdown()
    {
        {
            const std::lock_guard lock(mutex);
            // The exit handler calls this again after the engine has, and then returns here.
            // Without a multi handle there is no thread to join.
            if (std::exchange(isShutDown, true) || !multi)
                return;
            curl_multi_wakeup(multi);
        }
        // Joined outside the lock, since TakeArrivals needs the mutex to see the flag. The multi
        // handle goes last, once the thread has removed its exchanges from it.
        thread.join();
        curl_multi_cleanup(multi);
    }

private:
    // Runs with the mutex held and at most once, as `multi` stays set from then on.
    void StartThread()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        thread = std::thread([this] { Serve(); });

        // Registered after the TLS library's own clean-up, so it runs before that.
        std::atexit(Http::Shutdown);
    }

    void Serve()
    {
        while (TakeArrivals())
        {
            int running = 0;
            curl_multi_perform(multi, &running);
            CompleteFinished();
            active.remove_if([](const HttpExchange& exchange) { return exchange.IsOver(); });

            // While exchanges run, wake often enough to hang up on a cancelled one.
            curl_multi_poll(multi, nullptr, 0, active.empty() ? 60'000 : 100, nullptr);
        }
        // An exchange that is not over cancels its transfer as it is destroyed, which releases
        // whoever waits for it.
        active.clear();
    }

    /// False once it is time to stop.
    bool TakeArrivals()
    {
        const std::lock_guard lock(mutex);
        // Taken even when it is time to stop, so that Serve's last clear cancels these too. The
        // list keeps each exchange at one address, which libcurl holds on to.
        for (Ref<HttpTransfer>& transfer : std::exchange(arrivals, {}))
            active.emplace_back(std::move(transfer), multi);
        return !isShutDown;
    }

    void CompleteFinished()
    {
        int remaining = 0;
        // The result of an exchange cancelled in the meantime may still come through here; its
        // transfer ignores it.
        while (const CURLMsg* message = curl_multi_info_read(multi, &remaining))
            if (message->msg == CURLMSG_DONE)
                HttpExchange::Of(message->easy_handle).Complete(message->data.result);
    }

    std::mutex mutex;
    std::vector<Ref<HttpTransfer>> arrivals;
    bool isShutDown = false;
    // Set before the thread starts, which therefore reads it without the mutex.
    CURLM* multi = nullptr;
    std::thread thread;

    /// Network thread only.
    std::list<HttpExchange> active;
};

HttpTransfer::HttpTransfer(HttpRequest request)
    : request(std::move(request)), authority(Settings::Get("CERTIFICATE_AUTHORITY"))
{}

const HttpResponse& HttpTransfer::Response() const
{
    if (!HasFinished())
        throw Error(ErrorKind::InvalidOperation, "The transfer has no response yet");
    return response;
}

float HttpTransfer::Progress() const
{
    if (HasFinished())
        return 1;
    // Zero before the first piece of the body and -1 when the server gives no length; both read as
    // no progress. 300 of 1200 bytes give 0.25. The length counts compressed bytes but the body
    // unpacked ones, hence the cap at 1.
    const auto expected = static_cast<float>(expectedBytes);
    return expected > 0 ? std::min(static_cast<float>(downloadedBytes) / expected, 1.f) : 0;
}

void HttpTransfer::Cancel()
{
    Abandon(HttpOutcome::Cancelled, "Request aborted");
}

void HttpTransfer::Complete(HttpResponse result)
{
    // A cancelling thread and the network thread may race to this point; the flag lets one of them
    // write the response.
    if (isDecided.test_and_set())
        return;
    response = std::move(result);
    Finish();
}

void HttpTransfer::Fail(HttpOutcome outcome, std::string error)
{
    Complete({.outcome = outcome, .error = std::move(error)});
}

void HttpTransfer::Abandon(HttpOutcome outcome, std::string error)
{
    Fail(outcome, std::move(error));
    // If another thread won the race, it may not have called Finish yet, so this waits until it
    // has.
    Wait();
}

Ref<HttpTransfer> Http::Send(HttpRequest request)
{
    auto transfer = New<HttpTransfer>(std::move(request));
    HttpClient::Instance().Send(transfer);
    return transfer;
}

HttpResponse Http::Fetch(HttpRequest request)
{
    const Ref<HttpTransfer> transfer = Send(std::move(request));
    transfer->Wait();
    return transfer->Response();
}

void Http::Shutdown()
{
    // Sets the flag even if nothing was ever sent, so later requests come back cancelled.
    HttpClient::Instance().Shutdown();
}

} // namespace fizzmere

#pragma once

#include "core/object/Ref.h"
#include "engine/net/HttpMessage.h"
#include "engine/workers/BackgroundOperation.h"

#include <atomic>

namespace fizzmere {

/// A request on its way. A routine yields it or polls IsDone(). Dropping it does not stop it.
class HttpTransfer : public BackgroundOperation
{
public:
    explicit HttpTransfer(HttpRequest request);

    const HttpRequest& Request() const { return request; }

    /// Throws until the transfer is done.
    const HttpResponse& Response() const;

    /// The share of the answer that has arrived: 0 while its size is unknown, 1 once done.
    float Progress() const override;
    std::int64_t DownloadedBytes() const { return downloadedBytes; }

    /// Ends the transfer at once, unless it is done already. Any thread.
    void Cancel();

private:
    friend class HttpExchange;
    friend class HttpClient;

    /// The first call decides.
    void Complete(HttpResponse result);
    void Fail(HttpOutcome outcome, std::string error);

    /// Fails such that the very next poll reads done.
    void Abandon(HttpOutcome outcome, std::string error);

    const HttpRequest request;
    const std::string authority;
    HttpResponse response;
    std::atomic_flag isDecided;
    std::atomic<std::int64_t> downloadedBytes = 0;
    std::atomic<std::int64_t> expectedBytes = 0;
};

/// HTTP and HTTPS, carried out on one network thread. Safe on any thread. A failure is a response, never an exception.
///
/// Certificates are always verified; the setting CERTIFICATE_AUTHORITY names a PEM file with a further authority.
/// A request whose address lacks its server, as when no address is set, fails without touching the network.
namespace Http {

Ref<HttpTransfer> Send(HttpRequest request);

/// Blocks until the answer is there: for workers.
HttpResponse Fetch(HttpRequest request);

/// Cancels what is under way, ends the network thread and refuses further requests. The engine calls this when it
/// shuts down.
void Shutdown();

} // namespace Http

} // namespace fizzmere

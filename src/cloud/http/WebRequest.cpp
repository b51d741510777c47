/*
 * Performs one HTTP exchange through a transfer that is null before sending and again after
 * disposal. Waiting sends the request if needed and then polls once a frame, while the accessors
 * read through one gate that yields a blank response until the transfer is done.
 */
#include "cloud/http/WebRequest.h"

#include "core/text/Unicode.h"
#include "engine/net/Http.h"

namespace fizzmere::cloud::http {

VelmoraWebRequest::VelmoraWebRequest(HttpRequest request) : request(std::move(request)) {}

VelmoraWebRequest::~VelmoraWebRequest()
{
    // Named with its class because virtual dispatch inside a destructor reaches no further than
    // this class.
    VelmoraWebRequest::Dispose();
}

std::string VelmoraWebRequest::Text() const
{
    return DecodeUtf8(Response().body);
}

bool VelmoraWebRequest::IsDone() const
{
    // A disposed request counts as done, so a routine still waiting on it ends.
    return transfer ? transfer->IsDone() : isDisposed;
}

void VelmoraWebRequest::Dispose()
{
    if (transfer)
        transfer->Cancel();
    transfer = nullptr;
    isDisposed = true;
}

Routine VelmoraWebRequest::WaitForCompletion()
{
    Send();
    while (!IsDone())
        co_yield NextFrame;
}

void VelmoraWebRequest::Send()
{
    // Www has already sent by the time WaitForCompletion runs, so a second send must be skipped; a
    // disposed request stays unsent.
    if (!transfer && !isDisposed)
        transfer = Http::Send(request);
}

const HttpResponse& VelmoraWebRequest::Response() const
{
    // Static, so the returned reference stays valid after the call.
    static const HttpResponse nothing;
    return transfer && transfer->IsDone() ? transfer->Response() : nothing;
}

} // namespace fizzmere::cloud::http

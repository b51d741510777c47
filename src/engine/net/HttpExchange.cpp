/*
 * Turns one request into a libcurl easy handle and gathers its answer. The constructor sets every
 * option and joins the multi handle; as that is driven, OnHeader and OnBody fill the response, and
 * Complete hands it to the transfer. libcurl keeps pointers to the exchange, its header list and
 * the request's body, so these must stay in place until the destructor has let go of the handle.
 */
#include "engine/net/HttpExchange.h"

#include "core/text/Text.h"

#include <curl/curl.h>

namespace fizzmere {
namespace {

constexpr long maxRedirects = 8;
constexpr long connectSeconds = 30;
constexpr long stallSeconds = 60;

/// What follows the code in "HTTP/1.1 404 Not Found".
std::string ReasonOf(std::string_view statusLine)
{
    // In "HTTP/1.1 404 Not Found" the spaces at 8 and 12 are found, which leaves "Not Found".
    // "HTTP/2 200" has no second space and gives an empty reason.
    const std::size_t space = statusLine.find(' ', statusLine.find(' ') + 1);
    return std::string(space == std::string_view::npos ? "" : statusLine.substr(space + 1));
}

} // namespace

HttpExchange::HttpExchange(Ref<HttpTransfer> sent, void* multi)
    : transfer(std::move(sent)), multi(multi), handle(curl_easy_init())
{
    const HttpRequest& request = transfer->Request();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    // Of reads this pointer back when libcurl reports the handle as done.
    curl_easy_setopt(handle, CURLOPT_PRIVATE, this);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    SetPolicy(request);
    SetHeaders(request);
    SetBody(request);

    // A handle that did not join would never be reported as done, so its transfer is failed here,
    // and the serving loop then drops the exchange.
    if (curl_multi_add_handle(multi, handle) != CURLM_OK)
        Complete(CURLE_FAILED_INIT);
}

HttpExchange::~HttpExchange()
{
    if (!IsOver())
        transfer->Cancel();
    // The handle leaves the multi handle before it is freed, and the form and header list go after
    // it, since it refers to them. Both may be null.
    curl_multi_remove_handle(multi, handle);
    curl_easy_cleanup(handle);
    curl_mime_free(multipart);
    curl_slist_free_all(headerLines);
}

HttpExchange& HttpExchange::Of(void* handle)
{
    char* exchange = nullptr;
    curl_easy_getinfo(handle, CURLINFO_PRIVATE, &exchange);
    return *reinterpret_cast<HttpExchange*>(exchange);
}

void HttpExchange::Complete(int result)
{
    // The connection, stall and whole-request limits all arrive as this one code.
    if (result == CURLE_OPERATION_TIMEDOUT)
        return transfer->Fail(HttpOutcome::TimedOut, "Request timeout");
    // After OnBody has refused an answer as too large, this second failure changes nothing: the
    // first one stands.
    if (result != CURLE_OK)
        return transfer->Fail(HttpOutcome::NetworkError, curl_easy_strerror(static_cast<CURLcode>(result)));

    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    response.reason = ReasonOf(statusLine);
    // With redirects off a 302 counts as a success, while 404 is an error status whose headers and
    // body are still handed over.
    response.outcome = status < 400 ? HttpOutcome::Success : HttpOutcome::ErrorStatus;
    if (!response.Succeeded())
        response.error = statusLine;
    transfer->Complete(std::move(response));
}

bool HttpExchange::IsOver() const
{
    return transfer->isDecided.test();
}

void HttpExchange::SetPolicy(const HttpRequest& request)
{
    // Keeps libcurl from using signals for its timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // libcurl unpacks the answer itself, so OnBody sees and counts unpacked bytes.
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    // A redirect may lead to https alone, even from an http address; another scheme fails the
    // request.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, maxRedirects);

    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    // Together with the next option: less than one byte a second for sixty seconds ends the
    // transfer.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    // Zero would mean no limit to libcurl, so a timeout of 0 ms is sent as 1 ms.
    if (request.timeout)
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, std::max<long>(request.timeout->count(), 1));

    // This replaces the system's bundle, but not its folder of authorities.
    if (!transfer->authority.empty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, transfer->authority.c_str());
}

void HttpExchange::SetHeaders(const HttpRequest& request)
{
    // The append copies the line, so a temporary will do.
    const auto add = [this](const std::string& line) { headerLines = curl_slist_append(headerLines, line.c_str()); };

    // To libcurl, "Name;" is a header with an empty value and "Name:" removes one of its own.
    for (const auto& [name, value] : request.headers)
        add(value.empty() ? name + ";" : name + ": " + value);
    // Without this libcurl would label the body as a URL-encoded form. A multipart form brings its
    // own type.
    if (!request.body.empty() && !request.form && !request.headers.Find("Content-Type"))
        add("Content-Type: application/octet-stream");
    // Removes the header with which libcurl would ask leave to send a larger body and wait for the
    // reply.
    add("Expect:");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerLines);
}

void HttpExchange::SetBody(const HttpRequest& request)
{
    // These two are sent without a body, even if the request holds one.
    if (request.method == "GET" || request.method == "HEAD")
    {
        curl_easy_setopt(handle, CURLOPT_NOBODY, request.method == "HEAD" ? 1L : 0L);
        return;
    }
    // The body options below make the request a POST; for a method such as PUT this replaces just
    // the name.
    if (request.method != "POST")
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.form)
        return SetForm(*request.form);

    // The size is given because the body may hold zero bytes. libcurl does not copy the body; it
    // stays alive in the transfer's request.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
}

void HttpExchange::SetForm(const HttpForm& form)
{
    multipart = curl_mime_init(handle);
    for (const HttpForm::Part& part : form.Parts())
    {
        curl_mimepart* added = curl_mime_addpart(multipart);
        curl_mime_name(added, part.name.c_str());
        curl_mime_data(added, part.content.data(), part.content.size());
        // A part without a file name is a plain field and gets no type.
        if (!part.fileName)
            continue;
        curl_mime_filename(added, part.fileName->c_str());
        curl_mime_type(added, part.contentType.c_str());
    }
    curl_easy_setopt(handle, CURLOPT_MIMEPOST, multipart);
}

std::size_t HttpExchange::OnHeader(char* data, std::size_t, std::size_t size, HttpExchange* self)
{
    const std::string_view line(data, size);
    if (line.starts_with("HTTP/"))
    {
        // Each redirect starts a new answer.
        self->statusLine = Trim(line);
        // After a 302 that is followed by a 200, just the headers of the 200 remain.
        self->response = {};
    }
    else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos)
    {
        // Splits at the first colon, so "A: b:c" gives "A" and "b:c". The blank line that ends the
        // headers has none and is passed over.
        self->response.headers.Add(std::string(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size;
}

std::size_t HttpExchange::OnBody(char* data, std::size_t, std::size_t size, HttpExchange* self)
{
    HttpTransfer& transfer = *self->transfer;
    std::string& body = self->response.body;
    // Tested before the piece is added, so the body never exceeds the limit: with 8 bytes held and
    // a limit of 10, a piece of 3 is refused.
    if (body.size() + size > transfer.Request().maxResponseSize)
    {
        transfer.Fail(HttpOutcome::NetworkError, "The answer is too large");
        return CURL_WRITEFUNC_ERROR;
    }
    body.append(data, size);

    curl_off_t expected = 0;
    // Gives -1 when the length is unknown, which Progress reads as 0.
    curl_easy_getinfo(self->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    transfer.expectedBytes = expected;
    transfer.downloadedBytes = std::ssize(body);
    return size;
}

} // namespace fizzmere

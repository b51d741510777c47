#pragma once

#include "engine/net/Http.h"

struct curl_mime;
struct curl_slist;

namespace fizzmere {

/// The network thread's side of one transfer: its libcurl handle and the answer as it arrives.
class HttpExchange
{
public:
    /// Joins the given multi handle. Destroying the exchange hangs up, and cancels a transfer that is not done.
    HttpExchange(Ref<HttpTransfer> transfer, void* multi);
    HttpExchange(const HttpExchange&) = delete;
    ~HttpExchange();

    static HttpExchange& Of(void* handle);

    /// Hands the answer to the transfer, given libcurl's result code.
    void Complete(int result);

    /// Completed, or cancelled from outside.
    bool IsOver() const;

private:
    void SetPolicy(const HttpRequest& request);
    void SetHeaders(const HttpRequest& request);
    void SetBody(const HttpRequest& request);
    void SetForm(const HttpForm& form);

    static std::size_t OnHeader(char* data, std::size_t, std::size_t size, HttpExchange* self);
    static std::size_t OnBody(char* data, std::size_t, std::size_t size, HttpExchange* self);

    Ref<HttpTransfer> transfer;
    void* multi;
    void* handle;
    curl_slist* headerLines = nullptr;
    curl_mime* multipart = nullptr;
    HttpResponse response;
    std::string statusLine;
};

} // namespace fizzmere

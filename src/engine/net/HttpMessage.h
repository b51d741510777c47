#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The requests and responses that the game sends and receives over HTTP.

namespace fizzmere {

/// Headers in the order in which they were added. Names compare without regard to case.
class HttpHeaders
{
public:
    using Header = std::pair<std::string, std::string>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Header> headers) : headers(headers) {}

    void Add(std::string name, std::string value);

    /// The first value under that name.
    std::optional<std::string> Find(std::string_view name) const;

    auto begin() const { return headers.begin(); }
    auto end() const { return headers.end(); }

private:
    std::vector<Header> headers;
};

/// The fields and files of a multipart body, which are sent in the order in which they were added.
class HttpForm
{
public:
    struct Part
    {
        std::string name;
        std::string content;
        std::optional<std::string> fileName;
        std::string contentType;
    };

    void AddField(std::string name, std::string value);
    void AddFile(std::string name, std::string content, std::string fileName,
                 std::string contentType = "application/octet-stream");

    const std::vector<Part>& Parts() const { return parts; }

private:
    std::vector<Part> parts;
};

struct HttpRequest
{
    static HttpRequest Get(std::string url);
    static HttpRequest Head(std::string url);
    static HttpRequest Post(std::string url, std::string body, HttpHeaders headers = {});
    static HttpRequest Post(std::string url, HttpForm form, HttpHeaders headers = {});

    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;

    /// Sent in place of the body.
    std::optional<HttpForm> form;

    /// For the whole exchange, in real time. Without one, only a connection that stalls for a minute is given up.
    std::optional<std::chrono::milliseconds> timeout;
    std::size_t maxResponseSize = 256 << 20;

    /// Off, a redirect is the answer, with its Location header.
    bool followRedirects = true;
};

enum class HttpOutcome
{
    Success,
    /// The server answered, with a status of 400 or more.
    ErrorStatus,
    NetworkError,
    TimedOut,
    Cancelled,
};

struct HttpResponse
{
    bool Succeeded() const { return outcome == HttpOutcome::Success; }

    HttpOutcome outcome = HttpOutcome::NetworkError;

    /// Empty on success. For an error status it is the status line, such as "HTTP/1.1 404 Not Found".
    /// It never holds the address, so it may be logged.
    std::string error;

    /// These are set only when a whole answer arrived.
    int status = 0;
    std::string reason;
    HttpHeaders headers;
    std::string body;
};

} // namespace fizzmere

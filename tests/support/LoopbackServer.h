#pragma once

#include "engine/net/HttpMessage.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace fizzmere {

/// An HTTPS server on 127.0.0.1, with a certificate from an authority of its own. Unknown paths get 404.
///
///     LoopbackServer server;
///     server.Serve("/levels.json", "[]");
///     Settings::Set("CONTENT_URL", server.Url());
class LoopbackServer
{
public:
    struct Request
    {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> query;
        HttpHeaders headers;
        std::string body;

        /// The parts of a multipart body, in order; `body` is then empty.
        std::vector<HttpForm::Part> parts;
    };

    enum class Delivery
    {
        Whole,
        /// Sends half of the body and hangs up.
        Torn,
        /// Sends half of the body and waits until the client hangs up or the server stops.
        Stalled,
    };

    struct Reply
    {
        int status = 200;
        std::string body;
        HttpHeaders headers;
        Delivery delivery = Delivery::Whole;
    };

    /// Runs on one of the server's threads, one handler at a time.
    using Handler = std::function<Reply(const Request&)>;

    enum class Trust
    {
        /// Names the authority in this process's CERTIFICATE_AUTHORITY setting.
        Trusted,
        Unknown,
    };

    explicit LoopbackServer(Trust trust = Trust::Trusted);
    ~LoopbackServer();

    /// Answers requests of any method for a path, or with "*" for all other paths. Replaces an earlier handler.
    void Route(std::string path, Handler handler);
    void Serve(std::string path, std::string body);

    std::string Url(std::string_view path = {}) const;

    /// The PEM file of the authority, which all servers of a process share.
    static std::filesystem::path AuthorityFile();

    /// Everything received so far, in order.
    std::vector<Request> Requests() const;

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};

} // namespace fizzmere

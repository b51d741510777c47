/*
 * Runs an HTTPS server on a thread of its own, records each request and answers it from a table of
 * routes. A request is turned into plain data by ReadRequest, matched by Answer and sent back by
 * Respond, whole or broken off halfway. The public methods share the routes and the record with
 * the server's threads, under the listener's mutex. The constructor also writes the authority's
 * certificate to a file, so that clients can be told to trust it.
 */
#include "tests/support/LoopbackServer.h"

#include "core/Error.h"
#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "tests/support/LoopbackCertificate.h"

#include <fmt/format.h>
#include <httplib.h>

namespace fizzmere {
namespace {

using namespace std::chrono_literals;

const LoopbackCertificate& SharedCertificate()
{
    // Made at first use and then shared by every server in the process, so one authority file fits
    // them all.
    static const LoopbackCertificate certificate;
    return certificate;
}

LoopbackServer::Request ReadRequest(const httplib::Request& received, const httplib::ContentReader* read)
{
    LoopbackServer::Request request{.method = received.method, .path = received.path, .query = received.params};
    for (const auto& [name, value] : received.headers)
        request.headers.Add(name, value);

    const auto startPart = [&](const httplib::MultipartFormData& part) {
        // A part without a file name is a plain form field, which tests can tell by the empty
        // optional.
        const auto fileName = part.filename.empty() ? std::nullopt : std::optional(part.filename);
        request.parts.push_back({part.name, {}, fileName, part.content_type});
        return true;
    };
    // Content can come in several pieces, so it is appended: to the latest part of a form, or to
    // the body when no part has begun.
    const auto addContent = [&](const char* data, std::size_t size) {
        (request.parts.empty() ? request.body : request.parts.back().content).append(data, size);
        return true;
    };
    if (read && received.is_multipart_form_data())
        (*read)(startPart, addContent);
    else if (read)
        (*read)(addContent);
    return request;
}

} // namespace

class LoopbackServer::Listener
{
public:
    Listener() : server(SharedCertificate().Certificate(), SharedCertificate().Key())
    {
        const auto withBody = [this](const httplib::Request& request, httplib::Response& response,
                                     const httplib::ContentReader& read) {
            Respond(Answer(ReadRequest(request, &read)), response);
        };
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Respond(Answer(ReadRequest(request, nullptr)), response);
        });
        server.Post(".*", withBody).Put(".*", withBody).Delete(".*", withBody);

        // A kept connection would hold up the server's end.
        server.set_keep_alive_max_count(1);
        server.set_tcp_nodelay(true);

        // The system picks a free port, so several servers can run at once. A failure throws
        // before the thread exists, as a running thread must not be destroyed unjoined.
        port = server.bind_to_any_port("127.0.0.1");
        if (port < 0)
            throw Error(ErrorKind::Io, "Cannot listen on the loopback interface");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits until the server really runs, so that requests can come and the destructor's
        // stop() finds something to stop.
        while (!server.is_running())
            std::this_thread::sleep_for(1ms);
    }

    ~Listener()
    {
        // Set before joining, since a stalled reply loops until it sees this flag or loses its
        // client, and would hold up the join.
        isStopping = true;
        server.stop();
        thread.join();
    }

    int port = 0;
    // Recursive because a handler runs under this lock and may call Route or Requests itself. It
    // must not wait for another request to the same server, which would wait for the lock.
    std::recursive_mutex mutex;
    std::map<std::string, Handler> routes;
    std::vector<Request> requests;

private:
    Reply Answer(const Request& request)
    {
        const std::lock_guard lock(mutex);
        // Recorded before the handler runs, so a handler finds its own request in Requests(), and
        // unanswered paths are recorded too.
        requests.push_back(request);
        const auto route = routes.contains(request.path) ? routes.find(request.path) : routes.find("*");
        // An exact path wins over "*", and without either the answer is 404. The handler is copied
        // first, because it may replace its own route while it runs.
        return route == routes.end() ? Reply{.status = 404} : Handler(route->second)(request);
    }

    void Respond(const Reply& reply, httplib::Response& response)
    {
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            response.set_header(name, value);

        const std::string type = reply.headers.Find("Content-Type").value_or("application/octet-stream");
        if (reply.delivery == Delivery::Whole)
            return response.set_content(reply.body, type);

        // Announces the full size but writes only half, 5 of 10 bytes for example; returning false
        // then breaks off the reply. A stalled one first waits until the client leaves or the
        // server stops. The lambda copies the reply, since it runs after Respond has returned.
        response.set_content_provider(reply.body.size(), type, [=, this](auto, auto, httplib::DataSink& sink) {
            sink.write(reply.body.data(), reply.body.size() / 2);
            while (reply.delivery == Delivery::Stalled && !isStopping && sink.is_writable())
                std::this_thread::sleep_for(5ms);
            return false;
        });
    }

    httplib::SSLServer server;
    std::atomic<bool> isStopping = false;
    std::thread thread;
};

LoopbackServer::LoopbackServer(Trust trust) : listener(std::make_unique<Listener>())
{
    Files::CreateFolder(AuthorityFile().parent_path());
    // The file is written in either case, but only a trusted server changes the setting that
    // points to it.
    Files::Write(AuthorityFile(), SharedCertificate().AuthorityPem());
    if (trust == Trust::Trusted)
        Settings::Set("CERTIFICATE_AUTHORITY", AuthorityFile());
}

// Defined here, where Listener is complete, as the unique_ptr needs that to delete it.
LoopbackServer::~LoopbackServer() = default;

void LoopbackServer::Route(std::string path, Handler handler)
{
    const std::lock_guard lock(listener->mutex);
    // A second handler for the same path replaces the first, even while the server is running.
    listener->routes[std::move(path)] = std::move(handler);
}

void LoopbackServer::Serve(std::string path, std::string body)
{
    Route(std::move(path), [body = std::move(body)](const Request&) { return Reply{.body = body}; });
}

std::string LoopbackServer::Url(std::string_view path) const
{
    // The path follows the port directly, so one that is given must begin with a slash.
    return fmt::format("https://127.0.0.1:{}{}", listener->port, path);
}

std::filesystem::path LoopbackServer::AuthorityFile()
{
    return Folders::Data() / "loopback-authority.pem";
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const
{
    const std::lock_guard lock(listener->mutex);
    // Returns a copy made under the lock, so the caller can go through it while more requests
    // arrive.
    return listener->requests;
}

} // namespace fizzmere

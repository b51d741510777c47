/*
 * Plays an analytics backend on a loopback server and checks the signature of each upload. The
 * constructor points the client's settings at the server and gives it the secret that SignatureOf
 * uses. The server records the requests, from which Received and Batches read what arrived.
 */
#include "tests/support/LoopbackCollector.h"

#include "core/json/JsonText.h"
#include "engine/settings/Settings.h"

#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <openssl/hmac.h>

namespace fizzmere {

namespace {

constexpr std::string_view Secret = "collector secret";

std::string SignatureOf(const std::string& body)
{
    std::array<unsigned char, 32> digest{};
    HMAC(EVP_sha256(), Secret.data(), Secret.size(), reinterpret_cast<const unsigned char*>(body.data()), body.size(),
         digest.data(), nullptr);
    // The format applies to each of the 32 bytes, giving 64 lowercase digits; a byte of 10 becomes
    // "0a".
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

} // namespace

LoopbackCollector::LoopbackCollector(std::string_view setting)
{
    Settings::Set(setting, server.Url());
    Settings::Set("ANALYTICS_CLIENT_SECRET", std::string(Secret));
    Answer(R"({"rc":0})");
}

void LoopbackCollector::Answer(std::string body)
{
    // Replaces the answer for all paths. The handler runs on a server thread: a missing or wrong
    // signature fails the test, but the client still gets the body.
    server.Route("*", [body](const LoopbackServer::Request& request) {
        EXPECT_EQ(request.headers.Find("x-velmora-analytics-signature"), SignatureOf(request.body));
        return LoopbackServer::Reply{.body = body};
    });
}

std::vector<LoopbackServer::Request> LoopbackCollector::Received(std::string_view path) const
{
    std::vector<LoopbackServer::Request> requests = server.Requests();
    // Works on a copy, so the server keeps its full record. An empty path keeps every request.
    std::erase_if(requests, [path](const LoopbackServer::Request& request) { return !request.path.starts_with(path); });
    return requests;
}

std::vector<std::vector<std::string>> LoopbackCollector::Batches() const
{
    std::vector<std::vector<std::string>> batches;
    for (const LoopbackServer::Request& request : Received("/collect/v5/"))
    {
        // Each upload gets an entry, even one without events: uploads of a and b, then of c, give
        // {{a, b}, {c}}.
        std::vector<std::string>& names = batches.emplace_back();
        const Ref<JsonList> events = ParseJsonMap(request.body)->GetList("eventList");
        for (const Any& event : *events)
            names.push_back(AsJsonMap(event)->GetString("eventName"));
    }
    return batches;
}

} // namespace fizzmere

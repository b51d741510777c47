// The paths that the program serves beside the game's: the skip of its clock, the fault modes set while it runs, and
// a configuration newer than the game's own.

#include "tools/backend/Routes.h"

#include "core/json/JsonText.h"
#include "engine/storage/Files.h"

#include <cmath>

namespace fizzmere::backend {

namespace {

constexpr std::string_view configurationPath = "/game/v3/configuration/get";

/// Not one of the game's endpoints either.
constexpr std::string_view faultPath = "/stand-in/fault";

} // namespace

void ServeFaults(StandInBackend& backend)
{
    // The handler keeps a reference to the backend, which has to outlive the route.
    backend.Route(std::string(faultPath), [&backend](const LoopbackServer::Request& request) {
        const Ref<JsonMap> body = ParseJsonMap(request.body);
        const std::string path = body ? body->GetString("path") : "";
        // A body that is no JSON object counts as empty path and mode, so it gets the same 400 as
        // a missing field.
        const auto mode = StandInBackend::ParseFaultMode(body ? body->GetString("fault") : "");
        if (request.method != "POST" || path.empty() || !mode)
            return LoopbackServer::Reply{.status = 400,
                                         .body = R"({"error":"POST {\"path\": PATH, \"fault\": MODE}"})"};
        backend.SetFaultMode(path, *mode);
        return LoopbackServer::Reply{.body = "{}", .headers = {{"Content-Type", "application/json"}}};
    });
}

Ref<JsonMap> ConfigurationDocument(const std::filesystem::path& folder)
{
    const auto document = New<JsonMap>();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() != ".json")
            continue;
        // The file's name becomes the section's: Levels.json is stored under "Levels".
        const std::string section = entry.path().stem().string();
        document->Set(section, ParseJsonOrThrow(Files::ReadText(entry.path()), entry.path().string()));
    }
    // Comes after the loop because it reads the version that the files brought: 41 becomes 42,
    // which makes the document newer than that of a game at 41.
    document->Set("Version", document->GetInt("Version") + 1);
    return document;
}

void ServeConfiguration(StandInBackend& backend, const Ref<JsonMap>& document)
{
    // The handler holds its own Ref, so the document lives on after the caller lets go of it.
    backend.Script(std::string(configurationPath), [document](const StandInBackend::Call& call) {
        // With the document at 42, a game that reports 41 receives it; once it reports 42 it gets
        // just the return code and isn't sent the same document again.
        if (call.body->GetInt("version") >= document->GetInt("Version"))
            return JsonMap::Of({{"returnCode", 1}});
        return JsonMap::Of({{"configuration", document}});
    });
}

void ServeSkip(StandInBackend& backend)
{
    backend.Route(std::string(skipPath), [&backend](const LoopbackServer::Request& request) {
        const Ref<JsonMap> body = ParseJsonMap(request.body);
        const std::optional<double> seconds = body ? body->Get("seconds").AsNumber() : std::nullopt;
        // No body, a missing number or one that isn't finite changes nothing: the clock moves only
        // after this test.
        if (request.method != "POST" || !seconds || !std::isfinite(*seconds))
            return LoopbackServer::Reply{.status = 400, .body = R"({"error":"POST {\"seconds\": N}"})"};
        backend.Skip(*seconds);
        // Read after the skip, so the caller learns the time that now holds.
        return LoopbackServer::Reply{.body = WriteJson(JsonMap::Of({{"time", backend.NowInSeconds()}})),
                                     .headers = {{"Content-Type", "application/json"}}};
    });
}

} // namespace fizzmere::backend

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "engine/storage/Files.h"
#include "tests/support/StandInBackend.h"

#include <fmt/format.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

using namespace fizzmere;

constexpr std::string_view usage =
    "Usage: fizzmere-backend [--configuration FOLDER] [--schedule FILE] [--utc TIME] [--hang]\n"
    "  --configuration FOLDER  serves its sections, one FILE.json each, as a newer\n"
    "                          configuration than the game's own\n"
    "  --schedule FILE         schedules the live features of FILE, timed from the\n"
    "                          service's start, and assigns its A/B tests\n"
    "                          (tools/backend/schedule.json)\n"
    "  --utc TIME              starts the service's clock there, such as \"2026-01-15 12:00:00\",\n"
    "                          rather than at this machine's time; POST {\"seconds\": N} to\n"
    "                          /stand-in/skip moves it on\n"
    "  --hang                  takes every request and never answers it\n";

constexpr std::string_view configurationPath = "/game/v3/configuration/get";

/// Not one of the game's endpoints: the game never calls it, and the server listens on loopback only.
constexpr std::string_view skipPath = "/stand-in/skip";

/// The sections of a folder as one document, one version newer than the one that the folder names.
Ref<JsonMap> ConfigurationDocument(const std::filesystem::path& folder)
{
    const auto document = New<JsonMap>();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() != ".json")
            continue;
        const std::string section = entry.path().stem().string();
        document->Set(section, ParseJsonOrThrow(Files::ReadText(entry.path()), entry.path().string()));
    }
    document->Set("Version", document->GetInt("Version") + 1);
    return document;
}

void ServeConfiguration(StandInBackend& backend, const Ref<JsonMap>& document)
{
    backend.Script(std::string(configurationPath), [document](const StandInBackend::Call& call) {
        if (call.body->GetInt("version") >= document->GetInt("Version"))
            return JsonMap::Of({{"returnCode", 1}});
        return JsonMap::Of({{"configuration", document}});
    });
}

/// Moves the service's clock by {"seconds": N} and answers its new "time".
void ServeSkip(StandInBackend& backend)
{
    backend.Route(std::string(skipPath), [&backend](const LoopbackServer::Request& request) {
        const Ref<JsonMap> body = ParseJsonMap(request.body);
        const std::optional<double> seconds = body ? body->Get("seconds").AsNumber() : std::nullopt;
        if (request.method != "POST" || !seconds || !std::isfinite(*seconds))
            return LoopbackServer::Reply{.status = 400, .body = R"({"error":"POST {\"seconds\": N}"})"};
        backend.Skip(*seconds);
        return LoopbackServer::Reply{.body = WriteJson(JsonMap::Of({{"time", backend.NowInSeconds()}})),
                                     .headers = {{"Content-Type", "application/json"}}};
    });
}

void WaitForAStopSignal(const sigset_t& stopSignals)
{
    int signal = 0;
    sigwait(&stopSignals, &signal);
}

} // namespace

/// Runs the stand-in backend until it is interrupted, for trying the game online. It keeps nothing between runs.
int main(int argc, char** argv)
{
    std::optional<std::filesystem::path> configuration;
    std::optional<std::filesystem::path> schedule;
    std::optional<DateTime> start;
    bool hangs = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view option = argv[i];
        if (option == "--hang")
            hangs = true;
        else if (option == "--configuration" && i + 1 < argc)
            configuration = argv[++i];
        else if (option == "--schedule" && i + 1 < argc)
            schedule = argv[++i];
        else if (option == "--utc" && i + 1 < argc && DateTime::TryParse(argv[i + 1]))
            start = DateTime::Parse(argv[++i]);
        else
        {
            fmt::print(stderr, "{}", usage);
            return option == "--help" ? 0 : 2;
        }
    }

    // Blocked before the server starts its threads, so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const auto print = [](const std::string& url, std::string_view more = {}) {
        fmt::print("# Start the game with these settings:\n"
                   "export FIZZMERE_CLOUD_URL={0}\n"
                   "export FIZZMERE_USER_SETTINGS_BACKUP_URL={0}\n"
                   "export FIZZMERE_CERTIFICATE_AUTHORITY='{1}'\n"
                   "{2}",
                   url, LoopbackServer::AuthorityFile().string(), more);
        std::fflush(stdout);
    };

    if (hangs)
    {
        LoopbackServer server;
        server.Route("*", [](const LoopbackServer::Request&) {
            return LoopbackServer::Reply{.body = "{}", .delivery = LoopbackServer::Delivery::Stalled};
        });
        print(server.Url());
        WaitForAStopSignal(stopSignals);
        return 0;
    }

    StandInBackend backend(start);
    try
    {
        if (configuration)
            ServeConfiguration(backend, ConfigurationDocument(*configuration));
        if (schedule)
            backend.LoadSchedule(*schedule);
    }
    catch (const Error& error)
    {
        fmt::print(stderr, "fizzmere-backend: {}\n", error.Message());
        return 1;
    }
    ServeSkip(backend);
    // The gift that "velmorafizzmere://engagement-reward/welcome-gift" names.
    backend.EngagementRewards().Add(
        "welcome-gift", {.campaignId = "welcome", .network = "mail", .prizes = {{"Coin", 100}, {"BoosterBomb", 2}}});
    // For the driver, which moves this clock along with the device's.
    print(backend.Url(), fmt::format("export FIZZMERE_STAND_IN_CLOCK_URL={}{}\n", backend.Url(), skipPath));
    WaitForAStopSignal(stopSignals);
}

// The stand-in backend as a program of its own, for trying the game online: its command line, and the service that it
// sets up from it and runs until it is stopped.

#include "core/Error.h"
#include "core/json/JsonTree.h"
#include "engine/settings/Settings.h"
#include "tests/support/StandInBackend.h"
#include "tools/backend/OwnDataFolder.h"
#include "tools/backend/Routes.h"

#include <fmt/format.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

using namespace fizzmere;
using namespace fizzmere::backend;

// Goes to fmt as an argument, not as the format, since fmt would take the braces in it for
// placeholders.
constexpr std::string_view usage =
    "Usage: fizzmere-backend [--configuration FOLDER] [--schedule FILE] [--utc TIME] [--hold-clock] [--hang]\n"
    "                        [--refuse-crash-attachments N] [--tournament-period SECONDS]\n"
    "                        [--fault PATH=MODE]... [--fail-every PATH=N]...\n"
    "                        [--require-version VERSION[@SECONDS]] [--end-sessions-every SECONDS]\n"
    "                        [--revoke-grants-every SECONDS] [--legacy-user EXTERNALID@DEVICEUID]\n"
    "  --configuration FOLDER  serves its sections, one FILE.json each, as a newer\n"
    "                          configuration than the game's own\n"
    "  --schedule FILE         schedules the live features of FILE, timed from the\n"
    "                          service's start, and assigns its A/B tests\n"
    "                          (tools/backend/schedule.json)\n"
    "  --utc TIME              starts the service's clock there, such as \"2026-01-15 12:00:00\",\n"
    "                          rather than at this machine's time; POST {\"seconds\": N} to\n"
    "                          /stand-in/skip moves it on\n"
    "  --hold-clock            keeps the service's clock where it starts: only\n"
    "                          /stand-in/skip moves it, so that a script, and not how\n"
    "                          fast this machine runs it, decides when its features end\n"
    "  --hang                  takes every request and never answers it\n"
    "  --refuse-crash-attachments N\n"
    "                          answers the first N crash attachments with 500\n"
    "  --tournament-period SECONDS\n"
    "                          the length of a tournament period (1800 unless set)\n"
    "  --fault PATH=MODE       answers every request to PATH (a trailing * matches every\n"
    "                          path that begins so) with MODE: hang, error-status,\n"
    "                          malformed-json, wrong-signature, another-player or none;\n"
    "                          POST {\"path\": PATH, \"fault\": MODE} to /stand-in/fault\n"
    "                          sets one while it runs\n"
    "  --fail-every PATH=N     answers every Nth request to PATH (as --fault matches it)\n"
    "                          with 503, as a service under load does now and then\n"
    "  --require-version VERSION[@SECONDS]\n"
    "                          answers the user settings with -20 \"Incompatible\" and\n"
    "                          VERSION as the least one that reads them, from SECONDS\n"
    "                          on the service's clock after its start (at once unless set)\n"
    "  --end-sessions-every SECONDS\n"
    "                          ends every user's session at each multiple of SECONDS on\n"
    "                          the service's clock, as when the player signed in on\n"
    "                          another device: their next request is refused (-10)\n"
    "  --revoke-grants-every SECONDS\n"
    "                          revokes every sign-in grant of the identity provider at\n"
    "                          each multiple of SECONDS on the service's clock, as when the\n"
    "                          player took the game's access away: the next refresh fails\n"
    "  --legacy-user EXTERNALID@DEVICEUID\n"
    "                          a user of an account that the game no longer signs in with,\n"
    "                          such as Facebook, whom that device registered with an older\n"
    "                          version; prints \"# legacy user: ID SECRET\"\n"
    "Support answers every player message; a player whose device has sent a backup is\n"
    "offered it back.\n";

/// PATH=MODE, as the command line gives it.
bool SetFault(StandInBackend& backend, std::string_view option)
{
    const std::size_t equals = option.rfind('=');
    if (equals == std::string_view::npos || equals == 0)
        return false;
    const auto mode = StandInBackend::ParseFaultMode(option.substr(equals + 1));
    if (!mode)
        return false;
    backend.SetFaultMode(std::string(option.substr(0, equals)), *mode);
    return true;
}

/// PATH=N, as the command line gives it.
bool SetFailEvery(StandInBackend& backend, std::string_view option)
{
    const std::size_t equals = option.rfind('=');
    const int every = equals == std::string_view::npos ? 0 : std::atoi(std::string(option.substr(equals + 1)).c_str());
    if (equals == 0 || every <= 0)
        return false;
    backend.FailEvery(std::string(option.substr(0, equals)), every);
    return true;
}

/// VERSION[@SECONDS], as the command line gives it.
bool SetRequiredVersion(StandInBackend& backend, std::string_view option, DateTime start)
{
    // Without an '@' this is npos, and substr then takes the whole option. "1.4.0@90" becomes
    // version "1.4.0" and, below, a moment 90 seconds after the given start.
    const std::size_t at = option.find('@');
    const std::string version(option.substr(0, at));
    if (version.empty())
        return false;
    if (at == std::string_view::npos)
    {
        backend.RequireVersion(version);
        return true;
    }
    const std::string seconds(option.substr(at + 1));
    char* end = nullptr;
    const double from = std::strtod(seconds.c_str(), &end);
    // strtod has to use up the whole text: "90s" stops at the 's' and is refused. An empty text
    // needs its own test, as there the end is a null at once, and isfinite refuses "inf" and
    // "nan", which strtod reads as numbers. 0 is allowed.
    if (seconds.empty() || *end != '\0' || !std::isfinite(from) || from < 0)
        return false;
    backend.RequireVersion(version, start.AddSeconds(from));
    return true;
}

/// Every new device finds a reply with a link and a gift, and a gift for connecting an account; every player message
/// gets a short answer, which offers a player whose device has sent a backup that backup.
void SeedSupport(StandInBackend& backend)
{
    StandInUserSupport& support = backend.UserSupport();
    support.Seed({.body = "Welcome to Fizzmere! Tips for every level are waiting at https://fizzmere.example.com/help. "
                          "Here are some coins to start with.",
                  .attachments = {{.name = "Coin", .amount = 100}}});
    // The new-messages popup opens its claim dialog for this context; the message above has none
    // and leads to the conversation.
    support.Seed({.body = "Thank you for connecting your account! Here is a little something for your next levels.",
                  .context = "facebook_engagement_reward",
                  .attachments = {{.name = "BoosterRocket", .amount = 2}}});
    support.AnswerPlayers(true);
    // A callback rather than a value, since a backup may arrive long after this runs. It keeps a
    // reference to the backend, which must outlive it.
    support.OfferBackups([&backend](const std::string& deviceUid) { return backend.LatestBackupOf(deviceUid); });
}

void WaitForAStopSignal(const sigset_t& stopSignals)
{
    // The signals must be blocked already, as main does: then one that came early is still pending
    // and sigwait returns at once. Unblocked, it would end the process on the spot and the
    // destructors in main would not run.
    int signal = 0;
    sigwait(&stopSignals, &signal);
}

} // namespace

/// Runs the stand-in backend until it is interrupted, for trying the game online. It keeps nothing between runs.
int main(int argc, char** argv)
{
    // The command line is read in full before anything is set up. What needs the backend, such as
    // a fault, is kept as text and checked once there is one; the views stay valid because argv
    // lives as long as the program.
    std::optional<std::filesystem::path> configuration;
    std::optional<std::filesystem::path> schedule;
    std::optional<DateTime> start;
    bool hangs = false;
    bool holdsClock = false;
    std::vector<std::string_view> faults;
    std::vector<std::string_view> flakyPaths;
    std::optional<std::string_view> requiredVersion;
    std::optional<double> sessionLength;
    std::optional<double> grantLength;
    std::vector<std::string_view> legacyUsers;
    int refusedCrashAttachments = 0;
    std::int64_t tournamentPeriod = StandInTournaments::DefaultPeriodSeconds;
    for (int i = 1; i < argc; ++i)
    {
        // An option with a value matches only if another argument follows, and some test that
        // value as well before ++i consumes it. Whatever fails falls through to the usage: "--utc"
        // at the end of the line, "--tournament-period 0" or an unknown word.
        const std::string_view option = argv[i];
        if (option == "--hang")
            hangs = true;
        else if (option == "--hold-clock")
            holdsClock = true;
        else if (option == "--fault" && i + 1 < argc)
            faults.emplace_back(argv[++i]);
        else if (option == "--fail-every" && i + 1 < argc)
            flakyPaths.emplace_back(argv[++i]);
        else if (option == "--require-version" && i + 1 < argc)
            requiredVersion = argv[++i];
        else if (option == "--end-sessions-every" && i + 1 < argc && std::atof(argv[i + 1]) > 0)
            sessionLength = std::atof(argv[++i]);
        else if (option == "--legacy-user" && i + 1 < argc)
            legacyUsers.emplace_back(argv[++i]);
        else if (option == "--revoke-grants-every" && i + 1 < argc && std::atof(argv[i + 1]) > 0)
            grantLength = std::atof(argv[++i]);
        else if (option == "--refuse-crash-attachments" && i + 1 < argc)
            refusedCrashAttachments = std::atoi(argv[++i]);
        else if (option == "--tournament-period" && i + 1 < argc && std::atoll(argv[i + 1]) > 0)
            tournamentPeriod = std::atoll(argv[++i]);
        else if (option == "--configuration" && i + 1 < argc)
            configuration = argv[++i];
        else if (option == "--schedule" && i + 1 < argc)
            schedule = argv[++i];
        else if (option == "--utc" && i + 1 < argc && DateTime::TryParse(argv[i + 1]))
            start = DateTime::Parse(argv[++i]);
        else
        {
            // Nothing exists to clean up yet: the data folder comes later. 0 tells a script that
            // help was asked for, 2 that the command line was wrong.
            fmt::print(stderr, "{}", usage);
            return option == "--help" ? 0 : 2;
        }
    }

    // Made before any server, because the certificate authority of the run goes into this folder,
    // and so destroyed after it. The early returns below remove the folder as well.
    const OwnDataFolder dataFolder;

    // Blocked before the server starts its threads, so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask. From here on Ctrl+C waits as a pending signal instead of
    // ending the process, so a stop during the setup is still taken by WaitForAStopSignal, and
    // main returns and removes the folder.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const auto print = [](const std::string& url, std::string_view more = {}) {
        // Lines of shell: a script can source them, and the ones that begin with '#' are comments
        // to it. The authority's path stands in single quotes because it may hold spaces. The
        // numbers pick the arguments, so {0} can repeat and {3} can come before {2}.
        fmt::print("# Start the game with these settings:\n"
                   "export FIZZMERE_CLOUD_URL={0}\n"
                   "export FIZZMERE_USER_SETTINGS_BACKUP_URL={0}\n"
                   "export FIZZMERE_CRASH_ATTACHMENTS_URL={0}/crash-attachments\n"
                   "export FIZZMERE_CRASH_REPORTS_URL={0}/crash-reports\n"
                   "export FIZZMERE_LIVEOPS_FILE_HOST={0}/files/\n"
                   "export FIZZMERE_GOOGLE_OPENID_URL={0}{3}\n"
                   "export FIZZMERE_CERTIFICATE_AUTHORITY='{1}'\n"
                   "{2}",
                   url, LoopbackServer::AuthorityFile().string(), more, StandInIdentity::folder);
        // To a pipe or a file, stdout is buffered in blocks, and the program now waits for a
        // signal: without the flush, whoever reads the settings might get none until it stops.
        std::fflush(stdout);
    };

    // A bare server is enough here, so the options for the backend have no effect, and the
    // settings come without the clock and patch lines.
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

    // Without --utc the start is empty and the clock begins at this machine's time.
    StandInBackend backend(start);
    if (holdsClock)
        backend.HoldClockAtItsStart();
    // A patch for the game's own module that changes nothing, so that a start fetches, keeps and applies one.
    backend.ServePatch({{"Fizzmere.json", R"({"module": "Fizzmere", "points": {}})"}});
    // Both steps read files that the command line names. An Error from either ends the run with 1,
    // while a wrong option ends it with 2.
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
    ServeFaults(backend);
    for (const std::string_view fault : faults)
    {
        if (!SetFault(backend, fault))
        {
            fmt::print(stderr, "fizzmere-backend: \"{}\" is no PATH=MODE\n{}", fault, usage);
            return 2;
        }
    }
    for (const std::string_view flaky : flakyPaths)
    {
        if (!SetFailEvery(backend, flaky))
        {
            fmt::print(stderr, "fizzmere-backend: \"{}\" is no PATH=N\n{}", flaky, usage);
            return 2;
        }
    }
    if (requiredVersion && !SetRequiredVersion(backend, *requiredVersion, backend.Now()))
    {
        fmt::print(stderr, "fizzmere-backend: \"{}\" is no VERSION[@SECONDS]\n{}", *requiredVersion, usage);
        return 2;
    }
    if (sessionLength)
        backend.EndSessionsEvery(TimeSpan::FromSeconds(*sessionLength));
    if (grantLength)
        backend.RevokeGrantsEvery(TimeSpan::FromSeconds(*grantLength));
    // Collected here and printed after the settings, because id and secret exist only once the
    // backend has added the user.
    std::string legacy;
    for (const std::string_view user : legacyUsers)
    {
        // Splits at the last '@', so EXTERNALID may hold one: "a@b@phone" gives "a@b" and "phone".
        // Both halves must be there: "@phone", "a@" and "a" are refused.
        const std::size_t at = user.rfind('@');
        if (at == 0 || at == std::string_view::npos || at + 1 == user.size())
        {
            fmt::print(stderr, "fizzmere-backend: \"{}\" is no EXTERNALID@DEVICEUID\n{}", user, usage);
            return 2;
        }
        const std::string id = backend.AddUser(std::string(user.substr(0, at)), std::string(user.substr(at + 1)));
        legacy += fmt::format("# legacy user: {} {}\n", id, backend.AuthSecretOf(id));
    }
    backend.Tournaments().SetPeriodSeconds(tournamentPeriod);
    // The gift that "velmorafizzmere://engagement-reward/welcome-gift" names.
    backend.EngagementRewards().Add(
        "welcome-gift", {.campaignId = "welcome", .network = "mail", .prizes = {{"Coin", 100}, {"BoosterBomb", 2}}});
    SeedSupport(backend);
    // Each call refuses one attachment more, so --refuse-crash-attachments 2 makes two calls. With
    // 0, or a word that atoi reads as 0, there are none.
    for (int i = 0; i < refusedCrashAttachments; ++i)
        backend.RefuseNextCrashAttachment(500);
    // For the driver, which moves this clock along with the device's.
    print(backend.Url(),
          fmt::format("export FIZZMERE_STAND_IN_CLOCK_URL={}{}\n"
                      "export FIZZMERE_HOTFIX_PATCH_URL={}\n"
                      "export FIZZMERE_HOTFIX_PATCH_PUBLIC_KEY={}\n{}",
                      backend.Url(), skipPath, Settings::Get("HOTFIX_PATCH_URL"), backend.PatchPublicKey(), legacy));
    // Returning from main then destroys the backend and, after it, the data folder, in the reverse
    // order of their declarations.
    WaitForAStopSignal(stopSignals);
}

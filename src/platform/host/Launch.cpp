/*
 * Takes a host program from its command line to its exit code. Parsing fills a LaunchOptions and
 * calls the options' own functions, one of which sets the data folder, so the folder is claimed
 * only afterwards. The claim in turn precedes the opening of the store, so that a second copy
 * stops before it gets there. Exceptions from any of these steps, or from the program's run, end
 * in the handlers of Launch, which turn them into exit codes.
 */
#include "platform/host/Launch.h"

#include "core/Error.h"
#include "engine/Engine.h"
#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/deep_links/DeepLinkingPlugin.h"
#include "platform/device/Device.h"
#include "platform/notifications/LocalNotificationService.h"

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>

#include <csignal>
#include <cstring>

namespace fizzmere::platform {

namespace {

constexpr int UsageExitCode = 2;

/// The lock lasts as long as the process, however that ends.
void ClaimDataFolder()
{
    const std::filesystem::path folder = Folders::Data();
    Files::CreateFolder(folder);
    const std::filesystem::path file = folder / "lock";
    // O_CLOEXEC keeps a program started from the game from inheriting the descriptor, which would
    // hold the lock after the game had ended.
    int lock = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // The lock holds nothing, so one that cannot be written serves as well.
    if (lock < 0 && (errno == EACCES || errno == EPERM))
        lock = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (lock < 0)
        throw Error(ErrorKind::Io, fmt::format("Cannot write to {}: {}", folder.string(), std::strerror(errno)));
    // LOCK_NB makes a second copy fail at once rather than wait for the first to end.
    if (flock(lock, LOCK_EX | LOCK_NB) != 0)
        throw Error(ErrorKind::Io, "Another copy of the game is using " + folder.string());
}

// The callbacks refer to `extra` itself, so it must outlive the parse. A flag hands `take` an
// empty string.
void AddExtraOption(CLI::App& app, const ExtraOption& extra)
{
    if (extra.valueName.empty())
        app.add_flag_callback(extra.name, [&extra] { extra.take({}); }, extra.help);
    else
        app.add_option_function(extra.name, extra.take, extra.help)
            ->type_name(extra.valueName)
            ->required(!extra.name.starts_with('-'));
}

void AddGameOptions(CLI::App& app, LaunchOptions& options)
{
    const auto add = [&](std::string name, std::string valueName, std::string help,
                         std::function<void(const std::string&)> take) {
        app.add_option_function(std::move(name), take, std::move(help))->type_name(std::move(valueName));
    };
    app.set_version_flag("--version", "Fizzmere " + Device::Profile().versionName);
    add("--data-dir", "FOLDER", "Where to keep the saved game", Folders::SetData);
    add("--size", "WxH", "The size of the screen in pixels",
        [&](const std::string& text) { options.size = ParseScreenSize(text); });
    add("--settings", "FILE", "Settings that override the shipped ones", Settings::Load);
    add("--notification", "ID", "Start as if the player tapped the notification with this id",
        LocalNotificationService::OpenWith);
    add("--link", "URL", "Start as if the player tapped this link", DeepLinkingPlugin::OpenWith);
    app.add_flag("--mute", options.mute, "Play no sound");
}

int Fail(const Program& program, const std::exception& error, int exitCode)
{
    fmt::print(stderr, "{}: {}\n", program.name, error.what());
    return exitCode;
}

} // namespace

int Launch(const Program& program, int argc, char** argv)
{
    // A server that hangs up must not end the game.
    std::signal(SIGPIPE, SIG_IGN);

    CLI::App app(program.description, program.name);
    try
    {
        // The parser's callbacks write here by reference, so it has to live until parse returns.
        LaunchOptions options;
        AddGameOptions(app, options);
        for (const ExtraOption& extra : program.extraOptions)
            AddExtraOption(app, extra);
        app.parse(argc, argv);

        ClaimDataFolder();
        KeyValueStore::Open();
        return program.run(options);
    }
    catch (const CLI::Success& helpOrVersion)
    {
        // Caught before ParseError, its base class, whose handler would report a plain --help as a
        // usage error.
        return app.exit(helpOrVersion);
    }
    catch (const CLI::ParseError& error)
    {
        return Fail(program, error, UsageExitCode);
    }
    catch (const std::exception& error)
    {
        Engine::Shutdown();
        return Fail(program, error, EXIT_FAILURE);
    }
}

Vector2Int ParseScreenSize(const std::string& text)
{
    constexpr int smallest = 64;
    constexpr int largest = 8192;
    Vector2Int size;
    char rest = 0;
    // Exactly two conversions means nothing follows the height: "540x960px" gives three, "540"
    // one. Five characters a side keep the numbers from overflowing, and "32x960" fails because
    // clamping changes it to 64x960.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &size.x, &size.y, &rest) != 2 ||
        size != glm::clamp(size, smallest, largest))
        throw Error(ErrorKind::Argument, fmt::format("\"{}\" is no size such as 540x960, with sides from {} to {}",
                                                     text, smallest, largest));
    return size;
}

} // namespace fizzmere::platform

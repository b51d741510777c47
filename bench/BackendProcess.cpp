#include "bench/BackendProcess.h"

#include "bench/GameProcess.h"
#include "core/Error.h"
#include "engine/storage/Folders.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace fizzmere::bench {

namespace {

constexpr std::chrono::seconds StartPatience{30};

/// The last of the settings that the backend prints, all at once, when it listens.
constexpr std::string_view LastSettingWord = "export FIZZMERE_CERTIFICATE_AUTHORITY=";

} // namespace

BackendProcess::BackendProcess(const std::filesystem::path& schedule)
{
    if (!std::filesystem::is_regular_file(schedule))
        throw Error(ErrorKind::Io, fmt::format("There is no schedule of live features at {}",
                                               std::filesystem::absolute(schedule).string()));
    const std::string program = (Folders::Installation() / "bin" / "fizzmere-backend").string();
    const std::string configuration = (Folders::Installation() / "assets" / "Configuration" / "configuration").string();
    const std::string scheduleFile = schedule.string();
    const std::string utc(ChildrenStartUtc);
    // The array holds bare pointers into the strings above, which must outlive the posix_spawn
    // call.
    std::array<const char*, 8> arguments{program.c_str(),      "--configuration", configuration.c_str(), "--schedule",
                                         scheduleFile.c_str(), "--utc",           utc.c_str(),           nullptr};

    std::array<int, 2> pipeEnds{};
    // O_CLOEXEC keeps both ends out of spawned programs; the copy that adddup2 makes on standard
    // output does not carry the flag.
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0)
        throw Error(ErrorKind::Io, "Cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    const int failure =
        posix_spawn(&process, program.c_str(), &actions, nullptr, const_cast<char**>(arguments.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, read would never report the end of the output of a
    // backend that died early.
    close(pipeEnds[1]);
    output = pipeEnds[0];
    if (failure != 0)
    {
        close(output);
        throw Error(ErrorKind::Io, fmt::format("Cannot start {}", program));
    }
    try
    {
        TakeSettings();
    }
    catch (...)
    {
        // The destructor does not run for an object whose constructor throws.
        Stop();
        throw;
    }
}

BackendProcess::~BackendProcess()
{
    Stop();
}

void BackendProcess::Stop()
{
    for (const std::string& name : settingNames)
        unsetenv(name.c_str());
    settingNames.clear();
    // With -1, kill would signal every process that it may, so the guard also makes a second call
    // harmless.
    if (process > 0)
    {
        kill(process, SIGTERM);
        while (waitpid(process, nullptr, 0) < 0 && errno == EINTR)
        {
        }
        process = -1;
    }
    if (output >= 0)
        close(std::exchange(output, -1));
}

void BackendProcess::TakeSettings()
{
    const auto deadline = std::chrono::steady_clock::now() + StartPatience;
    std::string text;
    // A read can stop in the middle of the last line, so the newline must show that its value is
    // complete.
    while (text.find(LastSettingWord) == std::string::npos || !text.ends_with('\n'))
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{.fd = output, .events = POLLIN, .revents = 0};
        // A negative timeout would make poll wait without end, so a spent deadline counts as no
        // answer.
        const int ready = left.count() > 0 ? poll(&waiting, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            throw Error(ErrorKind::Io, "The stand-in backend did not start:\n" + text);
        std::array<char, 4096> buffer{};
        const ssize_t count = read(output, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            throw Error(ErrorKind::Io, "The stand-in backend ended as it started:\n" + text);
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }

    // Lines such as "export FIZZMERE_CLOUD_URL=https://127.0.0.1:4431" and "export NAME='/a/file'".
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        constexpr std::string_view Export = "export ";
        const std::size_t equals = line.find('=');
        if (!line.starts_with(Export) || equals == std::string::npos)
            continue;
        // In "export NAME='/a/file'" equals is 11, so the name is the 4 letters from 7 on. The
        // prefix holds no "=", so the subtraction cannot wrap.
        const std::string name = line.substr(Export.size(), equals - Export.size());
        std::string value = line.substr(equals + 1);
        // The size check keeps a lone quote from counting as both ends.
        if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
            value = value.substr(1, value.size() - 2);
        setenv(name.c_str(), value.c_str(), 1);
        settingNames.push_back(name);
    }
}

} // namespace fizzmere::bench

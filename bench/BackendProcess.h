#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fizzmere::bench {

/// The stand-in backend in a process of its own beside this program, with the game's configuration one version newer
/// and the sample schedule of live features, its clock where the children's simulated clock starts. While it runs,
/// the children that this process starts play against it: its settings are in this process's environment.
class BackendProcess
{
public:
    /// The schedule is read from the repository's root, where bench/run.sh runs.
    explicit BackendProcess(const std::filesystem::path& schedule = "tools/backend/schedule.json");
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

private:
    /// Reads the settings that the backend prints once it listens, and puts them in the environment.
    void TakeSettings();

    /// Takes the settings out of the environment again and ends the process.
    void Stop();

    pid_t process = -1;
    int output = -1;
    std::vector<std::string> settingNames;
};

} // namespace fizzmere::bench

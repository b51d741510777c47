#pragma once

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fizzmere {

/// A second process on the test's data folder. It is killed if it still runs when this goes out of scope.
class ChildProcess
{
public:
    /// Runs the function in a copy of this process. Exits with 1 if an expectation in it fails or it throws.
    explicit ChildProcess(const std::function<void()>& body);

    /// Runs a program, given with its arguments, and collects what it prints.
    explicit ChildProcess(const std::vector<std::string>& command, const std::string& input = {});

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    void Kill(int signal = SIGKILL) const;

    /// The exit code, or 128 plus the number of the signal that ended the process.
    int Wait();

    /// What a program has written so far to its standard output and error.
    std::string Output() const;

private:
    void Start(const std::function<int()>& child);

    pid_t id = -1;
    int outputFile = -1;
    std::optional<int> exitCode;
};

/// One launch of the game: runs the function in a second process on the same data folder, waits for it, and fails the
/// test if it fails. Two calls make a restart:
///
///     RunInOwnProcess([] { KeyValueStore::SetInt("coins", 3); KeyValueStore::Flush(); });
///     RunInOwnProcess([] { EXPECT_EQ(KeyValueStore::GetInt("coins"), 3); });
///
/// The process starts as a copy of the test's, so the test itself must not have played yet. It may hold servers.
/// It ends as abruptly as a kill; for a clean quit, end the function with Engine::Shutdown().
void RunInOwnProcess(const std::function<void()>& body);

struct ProgramResult
{
    int exitCode = 0;
    std::string output;
};

ProgramResult RunProgram(const std::vector<std::string>& command, const std::string& input = {});

/// The path of one of this build's programs, such as "fizzmere-drive".
std::string BuiltProgram(std::string_view name);

/// A place for a test's own files, beside the data folder and removed with it.
std::filesystem::path ScratchPath(std::string_view name);

/// Waits in real time, up to half a minute, for something that another thread or process brings about.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition);

} // namespace fizzmere

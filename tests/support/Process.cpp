/*
 * Runs a function or a program in a second process and reports how it ended. Both constructors go
 * through Start, which forks and runs its callback in the child alone. Wait collects the exit code
 * once and keeps it, which tells Kill and later calls that the process is gone. A program's input
 * and output pass through memory files rather than pipes, so it can print a lot without blocking
 * while nobody reads.
 */
#include "tests/support/Process.h"

#include "core/Error.h"
#include "engine/EngineLog.h"
#include "engine/storage/Folders.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace fizzmere {
namespace {

int MemoryFile(const std::string& content)
{
    const int file = memfd_create("child", MFD_CLOEXEC);
    // pwrite leaves the file offset at 0, so a child that gets this file as its input reads it
    // from the start.
    if (file < 0 || pwrite(file, content.data(), content.size(), 0) < 0)
        throw Error(ErrorKind::Io, "Cannot make a file for a child process");
    return file;
}

int FailureCount()
{
    // There is a current test only while one runs, so this must be called from within a test.
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    int failures = 0;
    for (int i = 0; i < result.total_part_count(); ++i)
        failures += result.GetTestPartResult(i).failed();
    return failures;
}

} // namespace

ChildProcess::ChildProcess(const std::function<void()>& body)
{
    if (KeyValueStore::IsOpen())
        throw Error(ErrorKind::InvalidOperation,
                    "The test has used the key-value store, so a copy of its process is no fresh launch");

    Start([&] {
        // The fork copies the test's results too, so failures from before it must not count
        // against the child.
        const int earlierFailures = FailureCount();
        try
        {
            body();
        }
        catch (const std::exception& error)
        {
            ADD_FAILURE() << ToText(error);
        }
        for (const std::string& error : EngineLog::TakeEscapedErrors())
            ADD_FAILURE() << "An error escaped: " << error;
        return FailureCount() > earlierFailures ? EXIT_FAILURE : EXIT_SUCCESS;
    });
}

ChildProcess::ChildProcess(const std::vector<std::string>& command, const std::string& input)
    : outputFile(MemoryFile(""))
{
    std::vector<char*> arguments;
    for (const std::string& word : command)
        arguments.push_back(const_cast<char*>(word.c_str()));
    // execvp finds the end of the arguments by this null pointer. The others point into the
    // command's strings, which outlive the call.
    arguments.push_back(nullptr);

    const int inputFile = MemoryFile(input);
    Start([&] {
        // The copies that dup2 makes stay open across execvp, while the originals close there
        // because of MFD_CLOEXEC.
        dup2(inputFile, STDIN_FILENO);
        dup2(outputFile, STDOUT_FILENO);
        dup2(outputFile, STDERR_FILENO);
        execvp(arguments[0], arguments.data());
        // Reached only if execvp fails, since on success it doesn't return. 127 is also what a
        // shell reports for a command it cannot find.
        std::perror(arguments[0]);
        return 127;
    });
    close(inputFile);
}

ChildProcess::~ChildProcess()
{
    // Waiting after the kill reaps the process, so no zombie is left. Both steps do nothing
    // harmful if Wait has already run.
    Kill();
    Wait();
    if (outputFile >= 0)
        close(outputFile);
}

void ChildProcess::Start(const std::function<int()>& child)
{
    // Text still buffered at the fork would be in both processes and could be printed twice.
    std::fflush(nullptr);
    id = fork();
    if (id < 0)
        throw Error(ErrorKind::Io, "Cannot start a child process");
    if (id > 0)
        return;

    // Has the kernel kill the child when its parent dies, so a crashed test leaves no process
    // behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int code = child();
    // _exit skips exit handlers, static destructors and the flushing of streams, so output has to
    // be flushed by hand.
    std::fflush(nullptr);
    _exit(code);
}

void ChildProcess::Kill(int signal) const
{
    // Once the process has been reaped, its id may belong to another one.
    if (!exitCode)
        kill(id, signal);
}

int ChildProcess::Wait()
{
    if (!exitCode)
    {
        int status = 0;
        TEMP_FAILURE_RETRY(waitpid(id, &status, 0));
        // A process ended by SIGKILL, signal 9, gives 128 + 9 = 137.
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return *exitCode;
}

std::string ChildProcess::Output() const
{
    std::string output;
    std::array<char, 4096> chunk;
    // The child writes through the same file offset, so reading must not move it. pread takes its
    // position from what has been collected so far. Without an output file it fails at once and
    // the text stays empty.
    for (ssize_t size; (size = pread(outputFile, chunk.data(), chunk.size(), std::ssize(output))) > 0;)
        output.append(chunk.data(), size);
    return output;
}

void RunInOwnProcess(const std::function<void()>& body)
{
    EXPECT_EQ(ChildProcess(body).Wait(), EXIT_SUCCESS) << "The second process failed";
}

ProgramResult RunProgram(const std::vector<std::string>& command, const std::string& input)
{
    ChildProcess program(command, input);
    const int exitCode = program.Wait();
    return {exitCode, program.Output()};
}

std::string BuiltProgram(std::string_view name)
{
    return Folders::Installation() / "bin" / name;
}

std::filesystem::path ScratchPath(std::string_view name)
{
    return Folders::Data().parent_path() / name;
}

bool Eventually(const std::function<bool()>& condition)
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // The condition is checked before the clock, so one that already holds succeeds without a
    // sleep.
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

} // namespace fizzmere

#include "core/crypto/Hash.h"
#include "engine/storage/Folders.h"
#include "tests/support/Process.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>

namespace fizzmere {
namespace {

std::vector<std::string> SelectedTests(const testing::UnitTest& program)
{
    std::vector<std::string> names;
    for (int s = 0; s < program.total_test_suite_count(); ++s)
    {
        const testing::TestSuite& suite = *program.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t)
            if (suite.GetTestInfo(t)->should_run())
                names.push_back(fmt::format("{}.{}", suite.name(), suite.GetTestInfo(t)->name()));
    }
    return names;
}

bool PassesInOwnProcess(const std::string& test)
{
    const ProgramResult result =
        RunProgram({"/proc/self/exe", "--gtest_filter=" + test, "--gtest_repeat=1", "--gtest_also_run_disabled_tests"});
    if (result.exitCode != 0)
        fmt::print("{}", result.output);
    fmt::print("{} {}\n", result.exitCode == 0 ? "[       OK ]" : "[  FAILED  ]", test);
    std::fflush(stdout);
    return result.exitCode == 0;
}

[[noreturn]] void RunEachInOwnProcess(const std::vector<std::string>& tests, int rounds)
{
    int passed = 0;
    int failed = 0;
    for (int round = 0; round != rounds; ++round)
        for (const std::string& test : tests)
            ++(PassesInOwnProcess(test) ? passed : failed);
    fmt::print("{} passed, {} failed\n", passed, failed);
    std::exit(failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
}

/// Keeps the developer's own settings, language, display, sound card and proxy out of a test.
void IsolateEnvironment(const std::filesystem::path& scratch)
{
    std::vector<std::string> settings;
    for (char** entry = environ; *entry; ++entry)
        if (const std::string_view text = *entry; text.starts_with("FIZZMERE_"))
            settings.emplace_back(text.substr(0, text.find('=')));
    for (const std::string& name : settings)
        unsetenv(name.c_str());

    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("no_proxy", "*", 1);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
}

/// There is one game to a process, so a process runs one test, in a scratch folder of its own.
class Isolation : public testing::EmptyTestEventListener
{
public:
    void OnTestProgramStart(const testing::UnitTest& program) override
    {
        if (program.test_to_run_count() > 1 || GTEST_FLAG_GET(repeat) != 1)
            RunEachInOwnProcess(SelectedTests(program), GTEST_FLAG_GET(repeat));

        std::string pattern = std::filesystem::temp_directory_path() / "fizzmere-test-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), pattern);
        scratch = pattern;
        IsolateEnvironment(scratch);
        Folders::SetData(scratch / "fizzmere");
        // A test that runs parts of itself in processes of their own forks while the stand-in backend's threads
        // sign and hash. The crypto library fills its tables of algorithms under a lock at their first use, and a
        // fork while one of those threads holds it leaves the new process waiting for it for good; filled here,
        // while the process has one thread, the later uses only read them.
        PrepareCryptography();
        HmacSha256("", "");
    }

    void OnTestProgramEnd(const testing::UnitTest&) override
    {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }

private:
    std::filesystem::path scratch;
};

} // namespace
} // namespace fizzmere

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new fizzmere::Isolation);
    return RUN_ALL_TESTS();
}

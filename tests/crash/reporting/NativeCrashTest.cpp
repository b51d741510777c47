/*
 * Crashes real child processes and checks what later starts report about them. PreBoot builds the
 * reporter as the game does, RunCommand sets off a crash through the console, and CrashSdk then
 * turns the marker left on disk into a report. Reports are delivered to a collector and survive
 * until it accepts them. Each crash and each start needs its own process, because the signal ends
 * the first and the SDK's state is shared within a process.
 */
#include "core/Error.h"
#include "core/types/Member.h"
#include "crash/reporting/EmbraceCrashReporter.h"
#include "crash/reporting/EmbraceSystemBuilder.h"
#include "crash/reporting/EngineApplication.h"
#include "engine/EngineLog.h"
#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "foundation/reflection/AssembliesScanner.h"
#include "platform/crash_sdk/CrashSdk.h"
#include "runtime/console/ConsoleCommand.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Process.h"

#include <csignal>
#include <mutex>

namespace fizzmere::crash::reporting {
namespace {

using platform::CrashSdk;

// The texts are passed as functions, and they belong to the alert for script crashes. Tests below
// search a child's output for them to prove that a native crash shows no alert.
Ref<ICrashReporter> PreBoot()
{
    return EmbraceSystemBuilder::PreBootBuild(
        {[] { return "The game crashed"; }, [] { return "The game crashed and will now close"; }, [] { return "Ok"; }},
        "fizzmere");
}

// Commands are found by scanning, as the console does, so a crash command that lost its
// registration fails here by name and is not silently skipped. For the crash commands Invoke does
// not come back, and the return serves the others.
void RunCommand(std::string_view name)
{
    for (const runtime::ConsoleCommand& command : runtime::CollectConsoleCommands(foundation::AssembliesScanner()))
        if (command.commandName == name)
        {
            EXPECT_EQ(command.commandContext, "CrashReporting");
            command.methodInfo->Invoke({});
            return;
        }
    ADD_FAILURE() << "No console command " << name;
}

class NativeCrash : public EngineTest
{};

TEST_F(NativeCrash, EachCommandEndsTheProcessAndTheNextStartReportsItsSignal)
{
    struct Case
    {
        std::string_view command;
        int signal;
        std::string_view name;
    };
    for (const Case c : {Case{"[Native_Crash]ForceCrashNullPointer", SIGSEGV, "SIGSEGV"},
                         Case{"[Native_Crash]ForceCrashThrowException", SIGABRT, "SIGABRT"},
                         Case{"[Native_Crash]ForceCrashRaiseException", SIGABRT, "SIGABRT"},
                         Case{"[Native_Crash]ForceCrashNative", SIGILL, "SIGILL"}})
    {
        ChildProcess crashing([&] {
            PreBoot();
            RunCommand(c.command);
        });
        // A process ended by a signal is reported as 128 plus its number: 139 for SIGSEGV (11),
        // 134 for SIGABRT (6) and 132 for SIGILL (4).
        EXPECT_EQ(crashing.Wait(), 128 + c.signal) << c.command;
        EXPECT_THAT(crashing.Output(), testing::Not(testing::HasSubstr("The game crashed"))) << "no alert";

        RunInOwnProcess([&] {
            EXPECT_TRUE(PreBoot()->DidCrashInLastSession()) << c.command;
            const auto reports = CrashSdk::Instance().Reports();
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].kind, "signal");
            EXPECT_EQ(reports[0].reason, c.name);
            // The next case again expects exactly one report, so this one has to be dropped before
            // the process ends.
            CrashSdk::Instance().ForgetCrash();
        });
        RunInOwnProcess([&] { EXPECT_FALSE(PreBoot()->DidCrashInLastSession()) << c.command; });
    }
}

// The marker's existence alone means a crash; its content only names the signal. Digits are picked
// out of whatever surrounds them, so "?4?" gives 4 and SIGILL. No digits, or a number too large to
// hold, fall back to "signal 0" and do not lose the crash.
TEST_F(NativeCrash, ADamagedMarkerStillReportsTheCrashWithWhatSignalItCanRead)
{
    struct Case
    {
        std::string_view marker;
        std::string_view reason;
    };
    const std::filesystem::path folder = Folders::Data() / "last-run";
    for (const Case c : {Case{"11", "SIGSEGV"}, Case{"6\n", "SIGABRT"}, Case{"?4?", "SIGILL"}, Case{"", "signal 0"},
                         Case{"99999999999999999999", "signal 0"}})
    {
        Files::CreateFolder(folder);
        Files::Write(folder / "session.crashed", c.marker);
        CrashSdk::Instance().ReadLastRun(folder);
        EXPECT_TRUE(CrashSdk::Instance().LastRunEndedInACrash()) << c.marker;
        const auto reports = CrashSdk::Instance().Reports();
        ASSERT_EQ(reports.size(), 1u) << c.marker;
        EXPECT_EQ(reports[0].reason, c.reason) << c.marker;
        CrashSdk::Instance().ForgetCrash();
    }
}

TEST_F(NativeCrash, TheReportOfACrashGoesToTheCollectorAndIsDeletedOnceAccepted)
{
    LoopbackServer server;
    std::mutex mutex;
    int status = 500;
    server.Route("/crash-reports", [&](const LoopbackServer::Request&) {
        // The server answers on another thread while the test changes the status, so both sides
        // take the mutex.
        std::lock_guard lock(mutex);
        return LoopbackServer::Reply{status};
    });
    // Set before the child processes are started, so that they deliver to this server.
    Settings::Set("CRASH_REPORTS_URL", server.Url("/crash-reports"));

    ChildProcess crashing([] {
        PreBoot();
        CrashSdk::Instance().AddBreadcrumb("the last tap");
        RunCommand("[Native_Crash]ForceCrashNullPointer");
    });
    ASSERT_EQ(crashing.Wait(), 128 + SIGSEGV);

    // A refusal keeps the report for the next start. The server lives in this process, so only this one sees it.
    RunInOwnProcess([&] {
        PreBoot();
        // Delivery runs in the background. Counting the reports before it has ended could see the
        // report still there, whatever the collector answered.
        ASSERT_TRUE(Eventually([] { return !CrashSdk::Instance().IsDelivering(); }));
        EXPECT_EQ(CrashSdk::Instance().Reports().size(), 1u);
    });
    {
        std::lock_guard lock(mutex);
        status = 204;
    }
    RunInOwnProcess([&] {
        EXPECT_FALSE(PreBoot()->DidCrashInLastSession()) << "the crash was the run before last";
        ASSERT_TRUE(Eventually([] { return !CrashSdk::Instance().IsDelivering(); }));
        EXPECT_TRUE(CrashSdk::Instance().Reports().empty());
    });

    const auto requests = server.Requests();
    // One request comes from each of the two starts after the crash: the first was answered 500,
    // the second 204. The crashing run sends none.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_THAT(requests[1].body, testing::HasSubstr(R"("reason": "SIGSEGV")"));
    // The breadcrumb was added in the process that died, so it must have been on disk before the
    // signal came.
    EXPECT_THAT(requests[1].body, testing::HasSubstr("the last tap"));
}

TEST_F(NativeCrash, AnExceptionThatReachesTheEngineIsReportedAtOnce)
{
    RunInOwnProcess([] {
        PreBoot();
        // The guard catches the error and the process lives on, so the report is there in the same
        // run, with no restart needed as for a signal.
        EngineLog::Guard([] { throw Error("The wafers ran out"); });
        EngineLog::TakeEscapedErrors();
        const auto reports = CrashSdk::Instance().Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].kind, "exception");
        EXPECT_THAT(reports[0].reason, testing::HasSubstr("The wafers ran out"));
        Engine::Shutdown();
    });
    // The child shut down in order and no signal ended it. The true answer thus comes from the
    // flag in the crash record.
    RunInOwnProcess([] { EXPECT_TRUE(PreBoot()->DidCrashInLastSession()) << "the crash record answers"; });
}

} // namespace
} // namespace fizzmere::crash::reporting

#include "core/json/JsonText.h"
#include "crash/recovery/CrashRecoveryConsoleCommands.h"
#include "crash/reporting/CrashRepository.h"
#include "platform/crash_sdk/CrashSdk.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/Process.h"

namespace fizzmere::crash::recovery {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// What crash recovery wrote into the crash reporter's log in this run.
std::vector<std::string> RecoveryLines()
{
    std::vector<std::string> lines;
    const Ref<JsonMap> session = ParseJsonMap(platform::CrashSdk::Instance().SessionText());
    // A line is cut at " {", where its payload begins; without one, find gives npos and substr
    // keeps the whole line.
    for (const Any& line : *session->GetList("log"))
        if (line.Get<std::string>().find("[CrashRecovery]") != std::string::npos)
            lines.push_back(line.Get<std::string>().substr(0, line.Get<std::string>().find(" {")));
    return lines;
}

std::string CurrentPatch()
{
    return platform::CrashSdk::Instance().SessionProperties().at("Current Patch");
}

bool PatchApplied()
{
    return CrashRecoveryConsoleCommands::Patch().has_value();
}

class CrashRecoveryStartTest : public OnlineGameTest
{};

TEST_F(CrashRecoveryStartTest, TheFirstStartFetchesThePatchAfterTheBootAndTheNextAppliesItBefore)
{
    // With no points the patch changes no value, yet it counts as applied, which is what these
    // tests look at.
    const std::string etag = backend.ServePatch({{"Fizzmere.json", R"({"module": "Fizzmere", "points": {}})"}});

    RunInOwnProcess([] {
        StartBoot();
        EXPECT_FALSE(PatchApplied()) << "nothing is stored, so nothing is applied before the boot";
        EXPECT_TRUE(StepUntil(PatchApplied));
        Engine::Shutdown();
    });
    EXPECT_THAT(backend.PatchRequests(), ElementsAre("GET"));

    RunInOwnProcess([etag] {
        StartBoot();
        // An assert, because the next line reads through the optional.
        ASSERT_TRUE(PatchApplied());
        EXPECT_EQ(CrashRecoveryConsoleCommands::Patch()->patchId, etag);
        EXPECT_EQ(CurrentPatch(), StandInBackend::PatchObjectName());
        EXPECT_THAT(RecoveryLines(), ElementsAre("[info] [CrashRecovery] Pre boot execution started",
                                                 "[info] [CrashRecovery] Patch succeeded",
                                                 "[info] [CrashRecovery] Pre boot execution ended"));
        // Three lines from before the boot and four from after it make seven; waiting for the
        // count avoids reading a half-written sequence.
        EXPECT_TRUE(StepUntil([] { return RecoveryLines().size() >= 7; }));
        const std::vector<std::string> lines = RecoveryLines();
        EXPECT_THAT(std::vector(lines.begin() + 3, lines.end()),
                    ElementsAre("[info] [CrashRecovery] Post boot execution started",
                                "[info] [CrashRecovery] Hash download started",
                                "[info] [CrashRecovery] Hash download completed",
                                "[info] [CrashRecovery] Post boot execution ended"));
        Engine::Shutdown();
    });
    EXPECT_THAT(backend.PatchRequests(), ElementsAre("GET", "HEAD")) << "an equal ETag fetches no bundle";

    backend.WithdrawPatch();
    RunInOwnProcess([] {
        BootGame();
        // The server is asked after the boot, so the run has to step until the patch is gone.
        EXPECT_TRUE(StepUntil([] { return !PatchApplied(); }));
        EXPECT_EQ(CurrentPatch(), "No Patch");
        Engine::Shutdown();
    });
    RunInOwnProcess([] {
        StartBoot();
        EXPECT_FALSE(PatchApplied()) << "the withdrawn patch is no longer stored";
    });
}

/// A run that ended in the crash procedure, as its crash record has it.
void CrashedRun()
{
    // Uses the domain and key of the game's own crash record, so the next start finds the mark and
    // takes the last session for crashed.
    const auto repository = New<reporting::CrashRepository>(runtime::SignedRecord<reporting::StorageContainer>(
        reporting::CrashRepository::Domain, reporting::CrashRepository::Key));
    repository->Initialize();
    repository->SetDidCrashCurrentSession();
}

TEST_F(CrashRecoveryStartTest, AfterACrashTheStartFetchesThePatchBeforeItsBootForFiveSecondsAtMost)
{
    const std::map<std::string, std::string> files{{"Fizzmere.json", R"({"module": "Fizzmere", "points": {}})"}};
    backend.ServePatch(files);
    RunInOwnProcess([] {
        BootGame();
        EXPECT_TRUE(StepUntil(PatchApplied));
        Engine::Shutdown();
    });

    auto newer = files;
    // A second file changes the bundle and with it the ETag, so the two patches can be told apart.
    newer["Later.json"] = R"({"module": "Fizzmere", "points": {}})";
    const std::string etag = backend.ServePatch(newer);
    RunInOwnProcess(CrashedRun);
    RunInOwnProcess([etag] {
        StartBoot();
        ASSERT_TRUE(PatchApplied());
        EXPECT_EQ(CrashRecoveryConsoleCommands::Patch()->patchId, etag);
        Engine::Shutdown();
    });
    // The start after the crash went straight to GET, without comparing ETags by HEAD first.
    EXPECT_THAT(backend.PatchRequests(), ElementsAre("GET", "GET"));

    backend.FailPatchRequests(StandInBackend::PatchFault::Hang);
    RunInOwnProcess(CrashedRun);
    RunInOwnProcess([etag] {
        const auto start = std::chrono::steady_clock::now();
        StartBoot();
        // Five seconds of waiting for the server, plus one for the rest of the start.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(6000));
        ASSERT_TRUE(PatchApplied()) << "the stored patch";
        EXPECT_EQ(CrashRecoveryConsoleCommands::Patch()->patchId, etag);
    });
}

} // namespace
} // namespace fizzmere::crash::recovery

#include "core/types/TypeRegistry.h"
#include "crash/recovery/ICrashService.h"
#include "crash/recovery/PatchApplier.h"
#include "crash/recovery/PatchDownloader.h"
#include "crash/recovery/PatchRepository.h"
#include "crash/recovery/PatchService.h"
#include "engine/settings/Settings.h"
#include "runtime/system_info/SystemInfo.h"
#include "tests/support/Bundles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/StandInBackend.h"

namespace fizzmere::crash::recovery {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Fault = StandInBackend::PatchFault;

class ScriptedCrash : public ICrashService
{
public:
    bool DidCrashInLastSession() override { return crashed; }
    bool crashed = false;
};

// MovesPatch(4) sets LevelStart.ExtraMoves to 4; a doubled brace in the format is fmt's way of
// writing one.
std::map<std::string, std::string> MovesPatch(int moves)
{
    return {{"Fizzmere.json",
             fmt::format(R"({{"module": "Fizzmere", "points": {{"LevelStart.ExtraMoves": {}}}}})", moves)}};
}

/// The module as the pre-boot build wires it, over a runtime of its own and the stand-in's patch object.
class PatchCommandsTest : public EngineTest
{
protected:
    PatchCommandsTest()
    {
        // A success has no subscriber, so an applied patch shows in moves and not in heard.
        applier->PatchFailed.Subscribe([this](const PatchFailed&) { heard.push_back("failed"); });
        applier->PatchRollbackSuccess.Subscribe([this] { heard.push_back("rolled back"); });
        repository->OnPatchDeleted.Subscribe([this](const PatchDeleted&) { heard.push_back("deleted"); });
        repository->OnPatchSaved.Subscribe([this](const PatchSaved&) { heard.push_back("saved"); });
        for (ICommand* command : {static_cast<ICommand*>(preBoot.Get()), static_cast<ICommand*>(postBoot.Get())})
        {
            command->ExecutionStarted.Subscribe([this] { heard.push_back("started"); });
            command->ExecutionEnded.Subscribe([this] { heard.push_back("ended"); });
        }
    }

    /// Stores a patch as an earlier run would have.
    void Store(const std::string& bundle, std::string etag = "\"stored\"", std::int32_t revision = 0)
    {
        // A revision of 0 means that of the running build, so the patch counts as compatible
        // unless a test asks otherwise.
        repository->SetPatch({etag, revision ? revision : data.Revision(), std::make_shared<const std::string>(bundle),
                              StandInBackend::PatchObjectName()});
        // Forgets what storing raised, so a test's list starts with the command it runs.
        heard.clear();
    }

    // The post-boot command works over time and has to be run to its end, unlike the pre-boot one,
    // whose outcome can be read as soon as Execute returns.
    void RunPostBoot() { RunToEnd(postBoot->Execute()); }

    StandInBackend backend;
    const DownloaderData data{runtime::SystemInfo(), {"fizzmere"}};
    // A runtime of the test's own, so no patch is left in force for the next test.
    const Ref<platform::HotPatchRuntime> runtime = New<platform::HotPatchRuntime>(TypeRegistry::Global());
    // Reads 0 as long as no patch sets the point, which is why the patches use other numbers.
    const platform::HotfixPoint<std::int64_t> moves{"Fizzmere", "LevelStart.ExtraMoves", 0, runtime};
    const Ref<ScriptedCrash> crash = New<ScriptedCrash>();
    const Ref<PatchRepository> repository = New<PatchRepository>();
    const Ref<PatchApplier> applier = New<PatchApplier>(foundation::AssembliesScanner(), runtime);
    const Ref<GoogleCloudStoragePatchDownloader> downloader = New<GoogleCloudStoragePatchDownloader>(data);
    const Ref<PreBootCommand> preBoot = New<PreBootCommand>(crash, downloader, applier, repository);
    const Ref<PostBootCommand> postBoot = New<PostBootCommand>(repository, downloader, applier);
    std::vector<std::string> heard;
};

TEST_F(PatchCommandsTest, WithoutACrashTheStartAppliesTheStoredPatchOffline)
{
    Store(backend.SignPatch(MovesPatch(4)));
    preBoot->Execute();
    EXPECT_EQ(moves.Get(), 4);
    EXPECT_THAT(heard, ElementsAre("started", "ended"));
    EXPECT_THAT(backend.PatchRequests(), IsEmpty());
}

TEST_F(PatchCommandsTest, AStoredPatchThatFailsItsCheckIsDeletedAndNeverApplied)
{
    std::string changed = backend.SignPatch(MovesPatch(4));
    // Swaps five characters for five after signing, so the length stays the same and just the
    // content differs from what was signed. find has to hit, so the JSON must lie uncompressed in
    // the bundle; a miss would make replace throw.
    changed.replace(changed.find("\": 4}"), 5, "\": 8}");
    for (const std::string& bundle : {ZipBundle(MovesPatch(4)), changed})
    {
        Store(bundle);
        preBoot->Execute();
        EXPECT_EQ(moves.Get(), 0);
        EXPECT_FALSE(runtime->IsPatched("Fizzmere"));
        EXPECT_FALSE(repository->HasPatch());
        // No "failed" is heard, as the patch never gets as far as being applied.
        EXPECT_THAT(heard, ElementsAre("started", "deleted", "ended"));
    }

    Store(backend.SignPatch(MovesPatch(4)));
    Settings::Set("HOTFIX_PATCH_PUBLIC_KEY", "");
    preBoot->Execute();
    EXPECT_FALSE(runtime->IsPatched("Fizzmere")) << "with no key nothing passes";
}

TEST_F(PatchCommandsTest, AfterACrashTheStartFetchesTheServersPatchFirst)
{
    crash->crashed = true;
    Store(backend.SignPatch(MovesPatch(2)));
    const std::string etag = backend.ServePatch(MovesPatch(7));
    preBoot->Execute();
    EXPECT_EQ(moves.Get(), 7);
    EXPECT_EQ(repository->GetPatch().hash, etag);
    EXPECT_THAT(heard, ElementsAre("started", "saved", "ended"));
    EXPECT_THAT(backend.PatchRequests(), ElementsAre("GET"));

    // A server without a patch withdraws the stored one; nothing was applied in this run, so nothing rolls back.
    runtime->Unload("Fizzmere");
    backend.WithdrawPatch();
    heard.clear();
    preBoot->Execute();
    EXPECT_FALSE(repository->HasPatch());
    EXPECT_EQ(moves.Get(), 0);
    EXPECT_THAT(heard, ElementsAre("started", "deleted", "ended"));
}

TEST_F(PatchCommandsTest, AfterACrashAServerThatFailsLeavesTheStoredPatch)
{
    crash->crashed = true;
    for (const Fault fault : {Fault::Http403, Fault::Http500, Fault::Hang})
    {
        // Stored anew for each fault and then unloaded, so the 3 read below comes from this round
        // and not the one before.
        Store(backend.SignPatch(MovesPatch(3)), "\"stored\"");
        runtime->Unload("Fizzmere");
        backend.FailPatchRequests(fault);
        const auto start = std::chrono::steady_clock::now();
        preBoot->Execute();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5500));
        EXPECT_EQ(moves.Get(), 3) << static_cast<int>(fault);
        EXPECT_EQ(repository->GetPatch().hash, "\"stored\"");
    }
}

TEST_F(PatchCommandsTest, APatchForAnotherBuildIsDroppedBeforeTheStart)
{
    Store(backend.SignPatch(MovesPatch(3)), "\"old\"", data.Revision() + 1);
    PatchCompatibilityCommand(repository, data.Revision()).Execute();
    EXPECT_FALSE(repository->HasPatch());
    EXPECT_THAT(heard, ElementsAre("deleted"));

    Store(backend.SignPatch(MovesPatch(3)));
    PatchCompatibilityCommand(repository, data.Revision()).Execute();
    EXPECT_TRUE(repository->HasPatch());
}

TEST_F(PatchCommandsTest, AfterTheBootOnlyANewETagFetchesTheBundle)
{
    const std::string first = backend.ServePatch(MovesPatch(4));
    RunPostBoot();
    EXPECT_THAT(backend.PatchRequests(), ElementsAre("GET")) << "nothing stored yet, so no HEAD";
    EXPECT_EQ(moves.Get(), 4);
    EXPECT_EQ(repository->GetPatch().hash, first);
    EXPECT_THAT(heard, ElementsAre("started", "saved", "ended"));

    heard.clear();
    RunPostBoot();
    // The list grows over the runs: the GET is from the first, the HEAD from this one, which found
    // an equal ETag and stopped.
    EXPECT_THAT(backend.PatchRequests(), ElementsAre("GET", "HEAD"));
    EXPECT_THAT(heard, ElementsAre("started", "ended"));

    // A newer patch is applied over the running one.
    const std::string second = backend.ServePatch(MovesPatch(9));
    RunPostBoot();
    EXPECT_THAT(backend.PatchRequests(), ElementsAre("GET", "HEAD", "HEAD", "GET"));
    EXPECT_EQ(moves.Get(), 9);
    EXPECT_EQ(repository->GetPatch().hash, second);
}

TEST_F(PatchCommandsTest, AfterTheBootOnlyA404WithdrawsThePatch)
{
    backend.ServePatch(MovesPatch(4));
    RunPostBoot();
    // A refusal or a server error does not say that the patch is gone, so it stays both stored and
    // in force.
    for (const Fault fault : {Fault::Http403, Fault::Http500})
    {
        backend.FailPatchRequests(fault);
        heard.clear();
        RunPostBoot();
        EXPECT_THAT(heard, ElementsAre("started", "ended"));
        EXPECT_EQ(moves.Get(), 4);
        EXPECT_TRUE(repository->HasPatch());
    }

    backend.FailPatchRequests(std::nullopt);
    backend.WithdrawPatch();
    heard.clear();
    RunPostBoot();
    // The stored copy goes first, then the running patch is undone.
    EXPECT_THAT(heard, ElementsAre("started", "deleted", "rolled back", "ended"));
    EXPECT_EQ(moves.Get(), 0);
    EXPECT_FALSE(repository->HasPatch());
}

TEST_F(PatchCommandsTest, APatchThatFailsToApplyIsStoredAndTriedAgain)
{
    // Names a point that nothing here declares, so the patch passes its check and fails in the
    // applier.
    backend.ServePatch({{"Fizzmere.json", R"({"module": "Fizzmere", "points": {"Board.Undeclared": 1}})"}});
    RunPostBoot();
    // After the boot a patch is applied before it is saved, and it is saved even if applying
    // failed.
    EXPECT_THAT(heard, ElementsAre("started", "failed", "rolled back", "saved", "ended"));
    EXPECT_TRUE(repository->HasPatch());

    heard.clear();
    preBoot->Execute();
    // No "deleted" is heard: the patch stays stored although it failed a second time.
    EXPECT_THAT(heard, ElementsAre("started", "failed", "rolled back", "ended"));
}

} // namespace
} // namespace fizzmere::crash::recovery

/*
 * Raises the events of crash recovery by hand and checks who hears what, and when. Commands,
 * applier, downloader and repository are the sources; DirectEvents passes their events on at once,
 * while BootSafeEvents holds them until the boot has completed and then releases them in order.
 * The crash reporter and the log writer hear events straight away, analytics through the holding
 * relay. Nothing is downloaded or applied, so the tests show the wiring and not the work itself.
 */
#include "crash/recovery/CrashRecoveryEvents.h"

#include "core/Error.h"
#include "crash/recovery/CrashRecoveryForEmbrace.h"
#include "crash/recovery/CrashRecoveryForVelmoraAnalytics.h"
#include "crash/recovery/CrashRecoverySystemComposer.h"
#include "crash/recovery/ICrashService.h"
#include "crash/recovery/PatchApplier.h"
#include "crash/recovery/PatchService.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "runtime/system_info/SystemInfo.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLog.h"

namespace fizzmere::crash::recovery {
namespace {

using reporting::MessageType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

// PreBootCommand wants a crash service at construction; these tests raise its events and never
// execute it, so a plain no will do.
class NoCrash : public ICrashService
{
public:
    bool DidCrashInLastSession() override { return false; }
};

class LifeCycle : public foundation::IApplicationLifeCycleEvents
{
public:
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }
};

/// Keeps what crash recovery tells the crash reporter.
class RecordingEmbrace : public reporting::IEmbrace
{
public:
    struct Message
    {
        std::string text;
        MessageType type;
        std::map<std::string, std::string> payload;
    };

    // A later value replaces an earlier one, so the map shows the present state and not its
    // history.
    void SetSessionProperty(std::string key, std::string value) override { properties[key] = value; }
    void SetUserIdentifier(std::string) override {}
    bool DidCrashInLastSession() override { return false; }
    void SetBootCompleted() override {}
    void StartSdk() override {}
    void LogBreadcrumb(std::string) override {}
    void LogMessage(std::string message, MessageType type,
                    std::optional<std::map<std::string, std::string>> payload) override
    {
        // Lets a test play a reporter that breaks, to see that the exception stops at the
        // listener.
        if (fails)
            throw Error("The crash reporter is gone");
        // A message without a payload is kept with an empty map, so tests can read both kinds the
        // same way.
        messages.push_back({std::move(message), type, payload.value_or(std::map<std::string, std::string>{})});
    }
    void StartView(std::string) override {}
    void EndView(std::string) override {}

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Message& message : messages)
            texts.push_back(message.text);
        return texts;
    }

    std::vector<Message> messages;
    std::map<std::string, std::string> properties;
    bool fails = false;
};

/// The module's objects and relays, whose sources the test raises by hand.
class CrashRecoveryEventsTest : public EngineTest
{
protected:
    // Order matters from here to api: members are built in the order declared, and later ones take
    // earlier ones as arguments.
    const Ref<PatchRepository> repository = New<PatchRepository>();
    const Ref<PatchApplier> applier = New<PatchApplier>(foundation::AssembliesScanner());
    const Ref<GoogleCloudStoragePatchDownloader> downloader =
        New<GoogleCloudStoragePatchDownloader>(DownloaderData("1.2.3", 456, "fizzmere", ""));
    const Ref<PreBootCommand> preBoot = New<PreBootCommand>(New<NoCrash>(), downloader, applier, repository);
    const Ref<PostBootCommand> postBoot = New<PostBootCommand>(repository, downloader, applier);
    const Ref<DirectEvents> direct = New<DirectEvents>(applier, downloader, repository, preBoot, postBoot);
    const Ref<BootSafeEvents> bootSafe = New<BootSafeEvents>(direct);
    const Ref<ICrashRecoveryApi> api = New<CrashRecoveryApi>(nullptr, direct, bootSafe);
    const Ref<LifeCycle> lifeCycle = New<LifeCycle>();
    // The inner quotes belong to the id, which is an ETag as the server sends it.
    const PatchSuccess applied{"\"e1\"", "1.2.3-android-production-456.assetbundle"};

    /// The start that applies the stored patch, as its events go.
    void StartWithThePatch() const
    {
        // The raises follow the order of a real start, with the outcome between the two ends.
        preBoot->ExecutionStarted.Raise();
        applier->PatchSuccess.Raise(applied);
        preBoot->ExecutionEnded.Raise();
    }
};

TEST_F(CrashRecoveryEventsTest, TheBootSafeRelayHoldsTheStartsEventsUntilTheBootHasCompleted)
{
    std::vector<std::string> directly, safely;
    direct->OnPreBootExecutionStarted.Subscribe([&] { directly.push_back("started"); });
    direct->OnPatchSuccess.Subscribe([&](const PatchSuccess&) { directly.push_back("success"); });
    bootSafe->OnPreBootExecutionStarted.Subscribe([&] { safely.push_back("started"); });
    bootSafe->OnPatchSuccess.Subscribe([&](const PatchSuccess& record) {
        EXPECT_EQ(record, applied);
        safely.push_back("success");
    });
    bootSafe->OnPreBootExecutionEnded.Subscribe([&] { safely.push_back("ended"); });
    // Hands the relay the life cycle whose BootCompleted opens it; the subscribers are already in
    // place.
    bootSafe->Initialize(lifeCycle);

    StartWithThePatch();
    EXPECT_THAT(directly, ElementsAre("started", "success"));
    EXPECT_THAT(safely, IsEmpty());

    // The held events come out in the order they were raised, with the record unchanged.
    lifeCycle->BootCompleted.Raise();
    EXPECT_THAT(safely, ElementsAre("started", "success", "ended"));

    // Once open, the relay holds nothing back: this success arrives during the raise.
    applier->PatchSuccess.Raise(applied);
    EXPECT_THAT(safely, ElementsAre("started", "success", "ended", "success"));
}

TEST_F(CrashRecoveryEventsTest, TheCrashReporterHearsEveryStepWithItsRecord)
{
    const auto embrace = New<RecordingEmbrace>();
    const auto log = New<CrashRecoveryLogToEmbrace>(api, embrace);
    const auto properties = New<CrashRecoverySessionProperties>(api, embrace);
    // Both properties are written on construction, before any event has been raised.
    EXPECT_THAT(embrace->properties,
                ElementsAre(Pair("Current Patch", "No Patch"), Pair("Current Patch Id", "No Patch")));

    StartWithThePatch();
    EXPECT_THAT(embrace->Texts(),
                ElementsAre("[CrashRecovery] Pre boot execution started", "[CrashRecovery] Patch succeeded",
                            "[CrashRecovery] Pre boot execution ended"));
    EXPECT_THAT(embrace->messages[1].payload,
                ElementsAre(Pair("PatchId", "\"e1\""), Pair("PatchName", applied.patchName)));
    EXPECT_THAT(embrace->properties,
                ElementsAre(Pair("Current Patch", applied.patchName), Pair("Current Patch Id", "\"e1\"")));

    embrace->messages.clear();
    applier->PatchFailed.Raise({std::make_exception_ptr(Error("Undeclared")), "\"e2\"", "next"});
    applier->PatchRollbackSuccess.Raise();
    downloader->AssetBundleDownloadFailed.Raise({"android", 456, 500, "Internal Server Error"});
    // An empty record still gives both keys, with empty texts, whereas the rollback carries no
    // record and so no payload.
    repository->OnPatchDeleted.Raise({});
    // An assert, since a shorter list would make the indexes below run past its end.
    ASSERT_EQ(embrace->messages.size(), 4u);
    EXPECT_EQ(embrace->messages[0].text, "[CrashRecovery] Patch failed");
    EXPECT_EQ(embrace->messages[0].type, MessageType::Error);
    EXPECT_THAT(embrace->messages[0].payload.at("Exception"), HasSubstr("Undeclared"));
    EXPECT_EQ(embrace->messages[1].text, "[CrashRecovery] Patch rollback success");
    EXPECT_THAT(embrace->messages[1].payload, IsEmpty());
    EXPECT_EQ(embrace->messages[2].type, MessageType::Warning);
    EXPECT_EQ(embrace->messages[2].payload.at("StatusCode"), "500");
    EXPECT_THAT(embrace->messages[3].payload, ElementsAre(Pair("PatchId", ""), Pair("PatchName", "")));
    EXPECT_EQ(embrace->properties.at("Current Patch"), "No Patch") << "the rollback cleared it";

    // From here on the reporter throws on each message. None of it may reach the code that raises
    // the events, or a broken reporter would break the start.
    embrace->fails = true;
    EXPECT_NO_THROW(StartWithThePatch());
}

TEST_F(CrashRecoveryEventsTest, TheLogWriterWritesDownloadsAndPatchesButNotTheRest)
{
    const auto log = New<RecordingLog>();
    // Takes the direct relay, so the lines appear without a completed boot.
    const auto writer = New<ApiEventsVelmoraLogger>(direct);
    downloader->AssetBundleDownloadFailed.Raise({"android", 456, 404, "Not Found"});
    applier->PatchSuccess.Raise(applied);
    applier->PatchRollbackSuccess.Raise();
    // These last three raises leave no line, and as the whole text is compared, one extra line
    // would fail the test.
    downloader->HashDownloadStarted.Raise({"android", 456});
    repository->OnPatchDeleted.Raise({});
    preBoot->ExecutionStarted.Raise();

    EXPECT_EQ(log->text,
              "Patch download failed: DownloadFailed { Platform = android, Revision = 456, StatusCode = 404, "
              "Reason = Not Found }\n"
              "Patch success: PatchSuccess { PatchId = \"e1\", PatchName = "
              "1.2.3-android-production-456.assetbundle }\n"
              "Patch rollback success\n");
}

TEST_F(CrashRecoveryEventsTest, AnalyticsHearsOfTheStartsPatchesOnlyOnceTheBootHasCompleted)
{
    const auto analytics = New<RecordingAnalytics>();
    // The composer is handed the whole api and picks the holding relay itself, as the empty list
    // below shows.
    const auto composer = New<CrashRecoveryForVelmoraAnalyticsSystemComposer>(api, analytics);
    bootSafe->Initialize(lifeCycle);

    StartWithThePatch();
    // The exception_ptr keeps the error alive while the event is held, so its message and stack
    // can still be read after the boot.
    applier->PatchFailed.Raise({std::make_exception_ptr(Error("Undeclared")), "\"e2\"", "next"});
    repository->OnPatchDeleted.Raise({"\"e2\"", "next"});
    EXPECT_THAT(analytics->Names(), IsEmpty());

    lifeCycle->BootCompleted.Raise();
    // The start's two execution events are released as well but have no analytics event of their
    // own.
    EXPECT_THAT(analytics->Names(), ElementsAre("patchApplied", "patchFailed", "patchRemoved"));
    EXPECT_EQ(analytics->Last("patchApplied").Get("AssetBundleHash").Get<std::string>(), "\"e1\"");
    EXPECT_EQ(analytics->Last("patchApplied").Get("AssetBundleName").Get<std::string>(), applied.patchName);
    EXPECT_EQ(analytics->Last("patchFailed").Get("ExceptionMessage").Get<std::string>(), "Undeclared");
    EXPECT_THAT(analytics->Last("patchFailed").Get("ExceptionStack").Get<std::string>(),
                HasSubstr("CrashRecoveryEventsTest.cpp"));
    EXPECT_EQ(analytics->Last("patchRemoved").Get("AssetBundleName").Get<std::string>(), "next");
}

} // namespace
} // namespace fizzmere::crash::recovery

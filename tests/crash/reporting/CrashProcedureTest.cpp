/*
 * Runs the whole course of a fatal error: an exception escapes, the crash is put on record, the
 * attachments are stored, an alert is shown and the engine is asked to quit. Several tests start
 * the reporting through its pre-boot build and let a fiber fail; others join the observer,
 * repository and controller by hand to watch or replace one part. What must outlast the crash is
 * read through a new repository, in one test from a second process. Errors that escape a fiber
 * also stay in the engine log, from where the tests take them.
 */
#include "core/Error.h"
#include "core/crypto/Guid.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "crash/reporting/CrashAttachmentsService.h"
#include "crash/reporting/CrashRepository.h"
#include "crash/reporting/EmbraceCrashReporter.h"
#include "crash/reporting/EmbraceSystemBuilder.h"
#include "crash/reporting/EmbraceWrapper.h"
#include "crash/reporting/EngineApplication.h"
#include "crash/reporting/ScriptExceptionObserver.h"
#include "crash/reporting/UnhandledExceptionController.h"
#include "engine/EngineLog.h"
#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "platform/crash_sdk/CrashSdk.h"
#include "platform/device/NativeAlert.h"
#include "runtime/logging/Log.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"
#include "tests/support/StandInBackend.h"

namespace fizzmere::crash::reporting {
namespace {

using platform::CrashSdk;

// Yields one frame first, so the exception comes out while the pool steps the fiber and after the
// caller has finished its set-up. The message is taken by value because the coroutine outlives the
// call that made it.
Routine FailAfterAFrame(std::string message)
{
    co_yield NextFrame;
    throw Error(std::move(message));
}

// Looks at the record as the next start would: a new repository is initialized from the saved
// data, and the session that just crashed is now its last one.
bool CrashedLastRun()
{
    auto repository =
        New<CrashRepository>(runtime::SignedRecord<StorageContainer>(CrashRepository::Domain, CrashRepository::Key));
    repository->Initialize();
    return repository->DidCrashInLastSession();
}

std::vector<Files::Path> AttachmentFiles()
{
    return Files::List(Folders::Persistent() / "CrashAttachments");
}

/// The crash reporting as the game starts it, with an alert that records what it shows and is confirmed at once.
class CrashProcedure : public EngineTest
{
protected:
    CrashProcedure()
    {
        // Answers with the text of the positive button, which counts as the user pressing it, so
        // the quit follows without a wait.
        platform::NativeAlert::SetPresenter([this](const platform::Alert& alert) -> std::optional<std::string> {
            alerts.push_back(alert);
            return alert.positiveButton;
        });
    }

    // The texts go in as functions, so PreBoot(false) itself succeeds: they throw when they are
    // called, as they would before the languages are loaded.
    void PreBoot(bool localized = true)
    {
        auto text = [localized](std::string text) {
            // Captures copies, since the function is called long after PreBoot has returned.
            return [=]() -> std::string {
                if (!localized)
                    throw Error("No localization runtime is installed");
                return text;
            };
        };
        EmbraceSystemBuilder::PreBootBuild(
            {text("The game crashed"), text("The game crashed and will now close"), text("Ok")}, "fizzmere");
    }

    std::vector<platform::Alert> alerts;
};

TEST_F(CrashProcedure, AnErrorInAFiberKeepsTheCrashAndItsAttachmentThenAlertsAndQuits)
{
    Settings::Set("LIVEOPS_FILE_HOST", "https://files.example/");
    // The crash gets a process of its own, so the check at the end sees just what was saved
    // outside that process's memory.
    RunInOwnProcess([this] {
        PreBoot();
        FiberCtrl::Pool().Run(FailAfterAFrame("The wafers ran out"));
        // The quit request is the last step of the procedure, so the alert and the files can be
        // checked once it is there.
        ASSERT_TRUE(StepUntil(Engine::IsQuitRequested, 1));
        EXPECT_EQ(Engine::ExitCode(), EXIT_FAILURE);
        EngineLog::TakeEscapedErrors();

        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "The game crashed");
        EXPECT_EQ(alerts[0].message, "The game crashed and will now close");
        EXPECT_EQ(alerts[0].positiveButton, "Ok");
        EXPECT_FALSE(alerts[0].negativeButton);

        const auto files = AttachmentFiles();
        ASSERT_EQ(files.size(), 1u);
        // The file is named by the attachment's id. Parsing it and writing it out again must give
        // the same text, which shows that it is in the standard form.
        const std::string id = files[0].stem().string();
        ASSERT_TRUE(Guid::TryParse(id));
        EXPECT_EQ(Guid::TryParse(id)->ToString(), id);
        const auto properties = CrashSdk::Instance().SessionProperties();
        EXPECT_EQ(properties.at("CRASH_ATTACHMENT_URL"),
                  "https://files.example/fizzmere/crash-attachments/production/" + id + ".json");
        // This attachment is short enough to be a session property as well as part of the file.
        EXPECT_EQ(properties.at("IsShuttingDown"), "False");

        // Three layers of JSON: the file's record, the set inside its Data string, and the
        // preferences as text inside the set.
        const auto attachment = ParseJsonMap(Files::ReadText(files[0]));
        ASSERT_TRUE(attachment);
        const auto set = ParseJsonMap(attachment->GetString("Data"));
        ASSERT_TRUE(set);
        EXPECT_EQ(set->Keys(), (std::vector<std::string>{"IsShuttingDown", "PlayerPrefs"}));
        EXPECT_TRUE(ParseJsonMap(set->GetString("PlayerPrefs"))) << "the preferences travel as JSON text";

        // The SDK may log other lines too, so these two are looked for among them.
        EXPECT_THAT(CrashSdk::Instance().LogLines(),
                    testing::IsSupersetOf({"[info] Notifying user about crash", "[info] User closed crash dialog"}));
    });
    // A kill after the alert loses nothing.
    RunInOwnProcess([] { EXPECT_TRUE(CrashedLastRun()); });
}

TEST_F(CrashProcedure, TwoExceptionsGiveOneAlertAndOneAttachment)
{
    PreBoot();
    FiberCtrl::Pool().Run(FailAfterAFrame("first"));
    FiberCtrl::Pool().Run(FailAfterAFrame("second"));
    // Enough frames for the first two fibers to fail, so the third fails after the procedure has
    // begun.
    Step(2);
    FiberCtrl::Pool().Run(FailAfterAFrame("third, while the alert is up"));
    ASSERT_TRUE(StepUntil(Engine::IsQuitRequested, 1));
    // Frames after the quit request, in which a second alert or file would show up.
    Step(2);

    // The three errors all reach the log, but a single one sets off the procedure.
    EXPECT_EQ(EngineLog::TakeEscapedErrors().size(), 3u);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(AttachmentFiles().size(), 1u);
    EXPECT_TRUE(CrashedLastRun());
}

TEST_F(CrashProcedure, ACrashBeforeTheLanguagesAreLoadedShowsTheBuiltInTexts)
{
    PreBoot(false);
    // Asking for the localized texts now fails in the middle of the crash handling. The built-in
    // English texts step in, and the quit still follows.
    FiberCtrl::Pool().Run(FailAfterAFrame("too early"));
    ASSERT_TRUE(StepUntil(Engine::IsQuitRequested, 1));
    EngineLog::TakeEscapedErrors();

    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Unexpected Error");
    EXPECT_EQ(alerts[0].message, "Unfortunately an unexpected error occurred. The developers have been notified of the "
                                 "error. The game will now quit.");
    EXPECT_EQ(alerts[0].positiveButton, "OK");
}

TEST_F(CrashProcedure, LoggedErrorsAndWarningsAreNotFatal)
{
    PreBoot();
    EngineLog::Error("A level failed to load");
    EngineLog::Warning("A sound is missing");
    runtime::Log::Error("Test", "The shop is closed");
    // Even the highest of these levels is just a log entry; an exception that escapes is what
    // counts as a crash.
    runtime::Log::Fatal("Test", "The shop is on fire");
    // Time for a late reaction, so the empty lists below mean something.
    Step(3);

    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(Engine::IsQuitRequested());
    EXPECT_TRUE(AttachmentFiles().empty());
    EXPECT_FALSE(CrashedLastRun());
}

TEST_F(CrashProcedure, AnUnhandledExceptionIsFatalToo)
{
    // Raising the event directly tests the observer without a real unhandled exception, which
    // could end the process.
    auto engineExceptions = New<EngineExceptions>();
    auto observer = New<ScriptExceptionObserver>(engineExceptions);
    std::vector<std::string> seen;
    observer->ScriptException.Subscribe([&](const std::string& type, const std::string& message, const std::string&) {
        seen.push_back(type + ": " + message);
    });

    // Neither a null sender with no exception nor a thrown int is a std::exception, so the
    // observer ignores both and stays ready for a real one.
    engineExceptions->UnhandledException.Raise(nullptr, nullptr);
    engineExceptions->UnhandledException.Raise(nullptr, std::make_exception_ptr(42));
    EXPECT_TRUE(seen.empty()) << "only an exception counts";

    engineExceptions->UnhandledException.Raise(nullptr, std::make_exception_ptr(std::runtime_error("lost")));
    // The observer reports one exception and then falls silent, which keeps a second crash from
    // starting the procedure again.
    engineExceptions->UnhandledException.Raise(nullptr, std::make_exception_ptr(std::runtime_error("again")));
    EXPECT_THAT(seen, testing::ElementsAre("Exception: lost"));
}

/// Fails as told, and tells whether the crash was on record when it ran.
class FailingAttachments : public ICrashAttachmentsService
{
public:
    void ProcessAndUploadAttachments() override
    {
        // Read before the throw, so the test learns what was on record at the moment the
        // attachments were asked for.
        crashWasRecorded = CrashedLastRunOnRecord();
        throw Error("The disk is full");
    }
    void SetCrashAttachmentsUploader(Ref<ICrashAttachmentsUploading>) override {}

    // Loads the stored record directly. The flag is still the one of the current session here, as
    // no repository has been initialized since the crash.
    static bool CrashedLastRunOnRecord()
    {
        return runtime::SignedRecord<StorageContainer>(CrashRepository::Domain, CrashRepository::Key)
            ->Load()
            .didCrashInCurrentSession;
    }

    bool crashWasRecorded = false;
};

TEST_F(CrashProcedure, AFailureOfTheAttachmentsStillAlertsAndQuitsAfterTheCrashIsRecorded)
{
    auto repository =
        New<CrashRepository>(runtime::SignedRecord<StorageContainer>(CrashRepository::Domain, CrashRepository::Key));
    repository->Initialize();
    auto observer = New<ScriptExceptionObserver>(New<EngineExceptions>());
    // Listens to the same observer as the controller and is initialized before it, because the
    // crash must be on record by the time the attachments run.
    auto crashed = New<CrashedLastSession>(repository, observer);
    crashed->Initialize();
    auto attachments = New<FailingAttachments>();
    // Built by hand to put in the failing attachments; the pre-boot build takes no such service.
    auto controller = New<UnhandledExceptionController>(
        observer, New<Fiber>(),
        New<EngineApplication>(PlatformAlertViewText([] { return "T"; }, [] { return "D"; }, [] { return "B"; })),
        attachments, New<EmbraceWrapper>());
    controller->Initialize();

    FiberCtrl::Pool().Run(FailAfterAFrame("boom"));
    ASSERT_TRUE(StepUntil(Engine::IsQuitRequested, 1));
    EngineLog::TakeEscapedErrors();

    EXPECT_TRUE(attachments->crashWasRecorded);
    // The alert comes although the attachments threw, so a full disk does not keep the player from
    // being told.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "T");
}

class CrashDuringTheBoot : public BootedGameTest
{};

TEST_F(CrashDuringTheBoot, KeepsItsAttachmentForTheUploadThatTheNextBootStarts)
{
    // Created before both processes and kept through them, so it can tell what each one sent.
    StandInBackend backend;
    RunInOwnProcess([] {
        // Only the pre-boot build has run, as when the boot itself fails.
        EmbraceSystemBuilder::PreBootBuild({[] { return "T"; }, [] { return "D"; }, [] { return "B"; }}, "fizzmere");
        FiberCtrl::Pool().Run(FailAfterAFrame("The boot failed"));
        ASSERT_TRUE(StepUntil(Engine::IsQuitRequested, 1));
        // More frames after the quit request, in which an upload would begin if the pre-boot build
        // started one. The file stays for the next boot.
        Step(10);
        EngineLog::TakeEscapedErrors();
        EXPECT_EQ(AttachmentFiles().size(), 1u);
    });
    EXPECT_TRUE(backend.CrashAttachments().empty());

    RunInOwnProcess([] {
        BootGame();
        // A file goes away once the server has accepted it, so the empty folder marks the end of
        // the upload.
        EXPECT_TRUE(StepUntil([] { return AttachmentFiles().empty(); }));
        Engine::Shutdown();
    });
    // The one attachment arrives once, sent by the second process.
    EXPECT_EQ(backend.CrashAttachments().size(), 1u);
}

} // namespace
} // namespace fizzmere::crash::reporting

/*
 * Checks what the game remembers of a crash from one run to the next, and how that answer reaches
 * the reporter. A start is played by building a new repository over the same stored record, so two
 * calls of StartRepository stand for two runs. Where only the disk may carry state over, or the
 * crash SDK's shared instance must begin fresh, the runs get processes of their own. The reporter
 * is tested over a scripted SDK that hands back whatever the case sets, while the wrapper tests go
 * through to the real CrashSdk instance.
 */
#include "crash/reporting/CrashAttachmentsService.h"
#include "crash/reporting/CrashRepository.h"
#include "crash/reporting/EmbraceCrashReporter.h"
#include "crash/reporting/EmbraceSystemBuilder.h"
#include "crash/reporting/EmbraceWrapper.h"
#include "engine/storage/KeyValueStore.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "platform/crash_sdk/CrashSdk.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/system_info/SystemInfo.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"

namespace fizzmere::crash::reporting {
namespace {

using platform::CrashSdk;

/// One start's crash record, as the pre-boot build makes it.
Ref<CrashRepository> StartRepository()
{
    // The domain and key are the same at each call, so a new repository sees what the one before
    // it stored. Initialize comes before any question or write, and it belongs to the start: a
    // crash flag is answered by one start and is gone for the one after.
    auto repository =
        New<CrashRepository>(runtime::SignedRecord<StorageContainer>(CrashRepository::Domain, CrashRepository::Key));
    repository->Initialize();
    return repository;
}

class CrashRecord : public EngineTest
{};

TEST_F(CrashRecord, AScriptCrashMakesExactlyTheNextRunAnswerTrue)
{
    EXPECT_FALSE(StartRepository()->DidCrashInLastSession());

    const auto crashing = StartRepository();
    crashing->SetDidCrashCurrentSession();
    // Setting the flag marks the current run for its successor. The running repository keeps the
    // answer it began with, so callers get the same result before and after the call.
    EXPECT_FALSE(crashing->DidCrashInLastSession()) << "the answer holds for the whole run";

    EXPECT_TRUE(StartRepository()->DidCrashInLastSession());
    // The start above used the flag up, though nothing here cleared it. A crash is thus reported
    // by one run and not by all later ones.
    EXPECT_FALSE(StartRepository()->DidCrashInLastSession());
}

TEST_F(CrashRecord, TheCrashFlagIsOnDiskAtOnce)
{
    RunInOwnProcess([] {
        StartRepository()->SetDidCrashCurrentSession();
        // Ends as a kill would, without a late write.
    });
    // A second process shares no memory with the first, so a true answer can only come from
    // storage that was written during the call itself.
    RunInOwnProcess([] { EXPECT_TRUE(StartRepository()->DidCrashInLastSession()); });
}

TEST_F(CrashRecord, AnAlteredRecordReadsAsNoCrash)
{
    StartRepository()->SetDidCrashCurrentSession();
    // The record is stored under a hashed name, so the raw store has to be asked with the hash and
    // not with the plain key.
    const std::string key = runtime::VelmoraPlayerPrefs::HashName("EmbraceCrashRepository");
    std::string stored = KeyValueStore::GetString(key);
    ASSERT_FALSE(stored.empty());
    // Swapping between '0' and '1' guarantees a real change: an ending '0' becomes '1', and any
    // other ending becomes '0'. Writing a fixed character could leave the text as it was and test
    // nothing.
    stored.back() = stored.back() == '0' ? '1' : '0';
    KeyValueStore::SetString(key, stored);

    EXPECT_FALSE(StartRepository()->DidCrashInLastSession());
}

/// Answers as told, and counts the start-up measurements.
class ScriptedEmbrace : public IEmbrace
{
public:
    bool nativeCrash = false;
    // A count and not a flag, so that ending the start-up twice would show.
    int bootsCompleted = 0;
    std::string userIdentifier;

    void SetSessionProperty(std::string, std::string) override {}
    void SetUserIdentifier(std::string id) override { userIdentifier = std::move(id); }
    bool DidCrashInLastSession() override { return nativeCrash; }
    void SetBootCompleted() override { ++bootsCompleted; }
    void StartSdk() override {}
    void LogBreadcrumb(std::string) override {}
    void LogMessage(std::string, MessageType, std::optional<std::map<std::string, std::string>>) override {}
    void StartView(std::string) override {}
    void EndView(std::string) override {}
};

TEST_F(CrashRecord, TheReporterAnswersForANativeOrAScriptCrash)
{
    struct Case
    {
        bool native;
        bool script;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}})
    {
        // This extra start uses up a flag that may still be stored, so that each case begins from
        // a run without a crash. Only then may the script half be set for the cases that ask for
        // it.
        StartRepository();
        if (c.script)
            StartRepository()->SetDidCrashCurrentSession();
        auto embrace = New<ScriptedEmbrace>();
        embrace->nativeCrash = c.native;
        EmbraceCrashReporter reporter(embrace, StartRepository());
        // The combined answer is an "or" of two sources: {true, false} and {false, true} both give
        // true. The two narrower questions below must still tell the sources apart.
        EXPECT_EQ(reporter.DidCrashInLastSession(), c.native || c.script) << c.native << c.script;
        EXPECT_EQ(reporter.NativeCrashLastSession(), c.native);
        EXPECT_EQ(reporter.EngineScriptCrashLastSession(), c.script);
    }
}

class LifeCycle : public foundation::IApplicationLifeCycleEvents
{
public:
    // Left empty because the test raises BootCompleted itself, which lets it look at the state
    // just before and just after the event.
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }
};

TEST_F(CrashRecord, ConfigureNamesTheDeviceAndEndsTheStartUpOnceAtTheBootsEnd)
{
    auto embrace = New<ScriptedEmbrace>();
    auto reporter = New<EmbraceCrashReporter>(embrace, StartRepository());
    const auto events = New<LifeCycle>();
    const auto systemInfo = New<runtime::SystemInfo>();
    reporter->Configure(systemInfo, events);

    EXPECT_EQ(embrace->userIdentifier, systemInfo->GetDeviceId());
    EXPECT_FALSE(embrace->userIdentifier.empty());
    // Configure sets the user identifier at once but only subscribes for the end of boot, so the
    // count is still 0 here and becomes 1 with the event.
    EXPECT_EQ(embrace->bootsCompleted, 0);
    events->BootCompleted.Raise();
    EXPECT_EQ(embrace->bootsCompleted, 1);
}

TEST_F(CrashRecord, ASessionPropertyMustBeShorterThan256Utf16Units)
{
    const CustomSessionPropertyValidator validator;
    EXPECT_TRUE(validator.IsValid(""));
    EXPECT_TRUE(validator.IsValid(std::string(255, 'a')));
    EXPECT_FALSE(validator.IsValid(std::string(256, 'a')));
    // "é" is two bytes and one unit; "😀" four bytes and two units.
    std::string accented;
    for (int i = 0; i < 255; ++i)
        accented += "é";
    // Here 255 units take 510 bytes, so a limit counted in bytes would refuse a valid value. The
    // next line is the opposite edge: 254 plus the 2 units of the emoji make 256, one too many,
    // although there are only 255 characters.
    EXPECT_TRUE(validator.IsValid(accented));
    EXPECT_FALSE(validator.IsValid(std::string(254, 'a') + "😀"));
}

TEST_F(CrashRecord, TheWrapperReplacesAPropertyForThisSessionOnly)
{
    RunInOwnProcess([] {
        EmbraceWrapper embrace;
        embrace.StartSdk();
        embrace.SetSessionProperty("level", "3");
        embrace.SetSessionProperty("level", "4");
        EXPECT_EQ(CrashSdk::Instance().SessionProperties(), (std::map<std::string, std::string>{{"level", "4"}}));
    });
    // A new process starts the SDK again and finds no "level", so properties are not carried over
    // on disk.
    RunInOwnProcess([] {
        EmbraceWrapper().StartSdk();
        EXPECT_TRUE(CrashSdk::Instance().SessionProperties().empty());
    });
}

TEST_F(CrashRecord, TheWrapperLogsEachSeverityAsTheSdkDoes)
{
    EmbraceWrapper embrace;
    embrace.StartSdk();
    embrace.LogMessage("a", MessageType::Error, std::nullopt);
    embrace.LogMessage("b", MessageType::Warning, std::map<std::string, std::string>{{"k", "v"}});
    embrace.LogMessage("c", MessageType::Info, std::nullopt);
    // A value that is none of the three severities above is still logged, as info, and not
    // dropped.
    embrace.LogMessage("d", static_cast<MessageType>(7), std::nullopt);
    embrace.SetBootCompleted();

    const auto lines = CrashSdk::Instance().LogLines();
    // A superset is asked for because the SDK may write lines of its own between these.
    EXPECT_THAT(lines, testing::IsSupersetOf({"[error] a", R"([warning] b {"k":"v"})", "[info] c", "[info] d"}));
    EXPECT_EQ(CrashSdk::Instance().AppStartupsEnded(), 1);
    EXPECT_THAT(CrashSdk::Instance().SessionText(), testing::HasSubstr("[warning] b"))
        << "the session's file is kept current";
}

TEST_F(CrashRecord, TheWrapperCannotBeFetchedBeforeThePreBootBuild)
{
    // The exact text is compared, so rewording the exception breaks this test. It also needs a
    // process in which PreBootBuild has not run; a call to it earlier in the same process would
    // make the fetch succeed.
    try
    {
        (void)EmbraceSystemBuilder::GetIEmbrace();
        FAIL();
    }
    catch (const std::exception& error)
    {
        EXPECT_STREQ(error.what(), "This method should only be called after PreBootBuild");
    }
}

} // namespace
} // namespace fizzmere::crash::reporting

/*
 * Follows a configuration document from its arrival to its use after a restart. A document goes
 * straight to the update controller, and the tests read the result through the configuration
 * manager or a getter obtained earlier. Restarts are played by separate processes that share the
 * saved preferences, so the order of the launches within a test matters.
 */
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "device/session/GameSessionManager.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "platform/device/Device.h"
#include "runtime/configuration/ConfigurationUpdateController.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Process.h"

namespace fizzmere::runtime {
namespace {

using device::GameSessionConfig;

constexpr std::string_view documentRecord = "ConfigurationPersistentConfiguration";
// Parses as JSON but has an object where a number belongs, so the failure comes from decoding and
// not from parsing.
constexpr const char* undecodable = R"({"Version": 6, "GameSessionConfig": {"PlayPauseForNewSession": {}}})";

/// A whole document, since no boot succeeds without some of its sections.
std::string GoodDocument()
{
    std::string json = R"({"Version": 5, "GameSessionConfig": {"PlayPauseForNewSession": 60})";
    // The two sections written above are skipped here, since they would otherwise appear twice in
    // the document.
    for (const auto& section : Resources::LoadAll<TextAsset>("Configuration/configuration"))
        if (section->Name() != "Version" && section->Name() != "GameSessionConfig")
            json += ", \"" + section->Name() + "\": " + section->Text();
    return json + "}";
}

class Configuration : public BootedGameTest
{
protected:
    static void Download(const std::string& json)
    {
        Built<IConfigurationUpdateController>()->UpdateRepository(ParseJsonMap(json));
    }

    static int Pause()
    {
        return Built<IConfigurationManager>()->GetConfig<GameSessionConfig>()->playPauseForNewSession;
    }

    // Plays one run of the game from boot to shutdown. Changes to the device or the preferences
    // belong in beforeBoot if the boot itself is to see them.
    static void Launch(const std::function<void()>& afterBoot, const std::function<void()>& beforeBoot = [] {})
    {
        RunInOwnProcess([&] {
            beforeBoot();
            BootGame();
            afterBoot();
            Engine::Shutdown();
        });
    }
};

TEST_F(Configuration, ANewDocumentReachesOldGettersButNotOldSections)
{
    BootGame();
    const auto repository = Built<IConfigurationManager>();
    const auto getter = Built<IConfigurationGetterFactory>()->GetConfiguration<GameSessionConfig>();
    // This section was handed out before the download and keeps its 1800, while the getter moves
    // on to 60.
    const auto before = getter->Get();
    int updates = 0;
    repository->ConfigurationUpdated.Subscribe([&] { ++updates; });

    Download(GoodDocument());
    EXPECT_EQ(getter->Get()->playPauseForNewSession, 60);
    EXPECT_EQ(before->playPauseForNewSession, 1800);
    EXPECT_EQ(repository->GetVersion(), 5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(repository->GetConfig<ConfigurationVersion>(), nullptr);

    // A section of the wrong kind does not throw: its number reads as 0, as does the version that
    // this document lacks.
    Download(R"({"GameSessionConfig": "no object"})");
    EXPECT_EQ(Pause(), 0);
    EXPECT_EQ(repository->GetVersion(), 0);
}

TEST_F(Configuration, TheLastGoodDocumentSurvivesARestartOfTheSameVersion)
{
    Launch([] {
        Download(GoodDocument());
        // The failed download leaves the 60 in force here, and also in the store, as the third
        // launch shows.
        EXPECT_THROW(Download(undecodable), Error);
        EXPECT_EQ(Pause(), 60);
    });
    // A raised version code hides the stored document without removing it: the next launch runs
    // under the old code and reads 60 again.
    Launch([] { EXPECT_EQ(Pause(), 1800); }, [] { ++platform::Device::Profile().versionCode; });
    Launch([] { EXPECT_EQ(Pause(), 60); });
    // Written without a signature, even a good document is not accepted, and the built-in 1800
    // applies.
    Launch([] { EXPECT_EQ(Pause(), 1800); }, [] { VelmoraPlayerPrefs::SetString(documentRecord, GoodDocument()); });
}

TEST_F(Configuration, ADocumentThatStopsTheBootIsDroppedByTheNextStart)
{
    Launch([] {
        Download(GoodDocument());
        // The text is signed, so it passes the signature check and fails later, when the boot
        // decodes it.
        VelmoraPlayerPrefs::SetSignedString(documentRecord, undecodable);
    });
    // Launch would not do here, because its own call of BootGame would throw before the checks.
    RunInOwnProcess([] { EXPECT_THROW(BootGame(), Error); });
    Launch([] {
        EXPECT_EQ(Pause(), 1800);
        EXPECT_FALSE(VelmoraPlayerPrefs::HasKey(documentRecord));
        EXPECT_FALSE(VelmoraPlayerPrefs::HasKey("ConfigurationLastStoredBundleVersion"));
    });
}

} // namespace
} // namespace fizzmere::runtime

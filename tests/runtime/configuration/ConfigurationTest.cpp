#include "core/Error.h"
#include "core/json/JsonText.h"
#include "device/session/GameSessionManager.h"
#include "platform/device/Device.h"
#include "runtime/configuration/ConfigurationUpdateController.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Process.h"

namespace fizzmere::runtime {
namespace {

using device::GameSessionConfig;

constexpr std::string_view documentRecord = "ConfigurationPersistentConfiguration";

// No boot succeeds without the lives section.
constexpr const char* download = R"({"Version": 5, "GameSessionConfig": {"PlayPauseForNewSession": 60},
    "LivesConfig": {"LifeRegenerationTime": 1200, "InfiniteLivesDurationInSeconds": 7200, "InfiniteLivesPopupInterval": 86400, "LevelRequiredForInfiniteLivesPopup": 10000, "MinSecondsBetweenShowSendLivesAtStart": 0, "NotLoggedInMaxlives": 5, "LoggedInMaxlives": 8}})";
constexpr const char* undecodable = R"({"Version": 6, "GameSessionConfig": {"PlayPauseForNewSession": {}}})";

class Configuration : public BootedGameTest
{
protected:
    static void Download(const char* json)
    {
        Built<IConfigurationUpdateController>()->UpdateRepository(ParseJsonMap(json));
    }

    static int Pause()
    {
        return Built<IConfigurationManager>()->GetConfig<GameSessionConfig>()->playPauseForNewSession;
    }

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
    const auto before = getter->Get();
    int updates = 0;
    repository->ConfigurationUpdated.Subscribe([&] { ++updates; });

    Download(download);
    EXPECT_EQ(getter->Get()->playPauseForNewSession, 60);
    EXPECT_EQ(before->playPauseForNewSession, 1800);
    EXPECT_EQ(repository->GetVersion(), 5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(repository->GetConfig<ConfigurationVersion>(), nullptr);

    Download(R"({"GameSessionConfig": "no object"})");
    EXPECT_EQ(Pause(), 0);
    EXPECT_EQ(repository->GetVersion(), 0);
}

TEST_F(Configuration, TheLastGoodDocumentSurvivesARestartOfTheSameVersion)
{
    Launch([] {
        Download(download);
        EXPECT_THROW(Download(undecodable), Error);
        EXPECT_EQ(Pause(), 60);
    });
    Launch([] { EXPECT_EQ(Pause(), 1800); }, [] { ++platform::Device::Profile().versionCode; });
    Launch([] { EXPECT_EQ(Pause(), 60); });
    Launch([] { EXPECT_EQ(Pause(), 1800); }, [] { VelmoraPlayerPrefs::SetString(documentRecord, download); });
}

TEST_F(Configuration, ADocumentThatStopsTheBootIsDroppedByTheNextStart)
{
    Launch([] {
        Download(download);
        VelmoraPlayerPrefs::SetSignedString(documentRecord, undecodable);
    });
    RunInOwnProcess([] { EXPECT_THROW(BootGame(), Error); });
    Launch([] {
        EXPECT_EQ(Pause(), 1800);
        EXPECT_FALSE(VelmoraPlayerPrefs::HasKey(documentRecord));
        EXPECT_FALSE(VelmoraPlayerPrefs::HasKey("ConfigurationLastStoredBundleVersion"));
    });
}

} // namespace
} // namespace fizzmere::runtime

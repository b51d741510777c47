#include "platform/device/Device.h"

#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "platform/device/Activity.h"
#include "platform/device/NativeAlert.h"
#include "platform/device/UrlOpener.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"

namespace fizzmere::platform {
namespace {

using testing::ElementsAre;

class DeviceTest : public EngineTest
{
protected:
    auto Recorder()
    {
        return [this](const std::string& text) { heard.push_back(text); };
    }

    std::vector<std::string> heard;
};

TEST_F(DeviceTest, TheIdBelongsToTheDataFolder)
{
    RunInOwnProcess([] { Files::Write(ScratchPath("first id"), Device::Id()); });
    Device::SuggestId("too late");
    EXPECT_EQ(Device::Id(), Files::ReadText(ScratchPath("first id")));

    Folders::SetData(ScratchPath("another phone"));
    EXPECT_NE(Device::Id(), Files::ReadText(ScratchPath("first id")));
}

TEST_F(DeviceTest, TheLocaleFollowsTheEnvironmentUnlessItIsSet)
{
    RunInOwnProcess([] { EXPECT_EQ(Device::Profile().locale, "en_US"); });
    setenv("LC_ALL", "da_DK.UTF-8@euro", 1);
    RunInOwnProcess([] { EXPECT_EQ(Device::Profile().locale, "da_DK"); });
    Settings::Set("LOCALE", "pt-br");
    EXPECT_EQ(Device::Profile().Language(), "pt");
    EXPECT_EQ(Device::Profile().Country(), "BR");
}

TEST_F(DeviceTest, ATripToTheBackgroundIsAnnouncedOnceAndInOrder)
{
    Engine::PauseChanged().Subscribe([&](bool paused) { heard.push_back(paused ? "pause" : "unpause"); });
    Activity::FocusChanged.Subscribe([&](bool focused) { heard.push_back(focused ? "focus" : "blur"); });
    Activity::Resumed.Subscribe([&] { heard.push_back("resumed"); });

    Activity::MoveToForeground();
    Activity::MoveToBackground();
    Activity::MoveToBackground();
    Activity::SetFocused(true);
    Activity::MoveToForeground();
    Activity::SetFocused(true);
    EXPECT_THAT(heard, ElementsAre("blur", "pause", "unpause", "resumed", "focus"));
}

TEST_F(DeviceTest, AnAlertAnswersItselfInTheNextFrameUnlessSomeonePresentsIt)
{
    NativeAlert::ButtonClicked.Subscribe(Recorder());
    NativeAlert::Cancelled.Subscribe([&] { heard.push_back("cancelled"); });

    NativeAlert::Show({"Oops", "Try again?", "Yes", "No"});
    EXPECT_TRUE(heard.empty());
    Step(2);
    NativeAlert::SetPresenter([](const Alert&) { return std::nullopt; });
    NativeAlert::Show({"Oops", "Sorry", "Ok"});
    Step();
    EXPECT_THAT(heard, ElementsAre("Yes", "cancelled"));
}

TEST_F(DeviceTest, OnlyWebAndMailLinksReachTheDesktop)
{
    UrlOpener::WebLinkRequested.Subscribe(Recorder());
    for (const char* url : {"HTTPS://example.org/?a=$(b)", "file:///etc/passwd", "--help", "/bin/sh", "",
                            "market://details?id=a", "https://a\nb", "mailto:cat@example.org"})
        UrlOpener::Open(url);
    EXPECT_THAT(heard, ElementsAre("HTTPS://example.org/?a=$(b)", "mailto:cat@example.org"));
}

} // namespace
} // namespace fizzmere::platform

/*
 * Tests the device's id, locale, foreground and cover events, alerts and link opening through
 * their static calls. Subscribers push one word per announcement into a shared list, so a single
 * comparison checks what was announced, how often and in what order. Tests step the engine
 * themselves, which separates what a call does at once from what waits for a frame. Some id and
 * locale reads run in a process of their own, apart from what this one already holds.
 */
#include "platform/device/Device.h"

#include "engine/EngineLog.h"
#include "engine/input/Input.h"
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
using testing::HasSubstr;

class DeviceTest : public EngineTest
{
protected:
    // The callback holds the fixture's address, so it may be called only while the test lives.
    auto Recorder()
    {
        return [this](const std::string& text) { heard.push_back(text); };
    }

    std::vector<std::string> heard;
};

TEST_F(DeviceTest, TheIdBelongsToTheDataFolder)
{
    // Another process makes the id and this one must find the same, so it has to come from the
    // data folder. The suggestion changes nothing since an id exists by then.
    RunInOwnProcess([] { Files::Write(ScratchPath("first id"), Device::Id()); });
    Device::SuggestId("too late");
    EXPECT_EQ(Device::Id(), Files::ReadText(ScratchPath("first id")));

    Folders::SetData(ScratchPath("another phone"));
    EXPECT_NE(Device::Id(), Files::ReadText(ScratchPath("first id")));
}

TEST_F(DeviceTest, ADamagedIdIsSetAsideWithAWarningAndReplaced)
{
    const std::filesystem::path file = Folders::Data() / "device-id";
    const std::string sound = "0123456789abcdef0123456789abcdef";
    // Too short with 16 digits, the right length of 32 but with a byte that is no hex digit, and a
    // line without any digits.
    for (const std::string& damaged : {sound.substr(0, 16), "0123456789\xff" + sound.substr(11), std::string("\n")})
    {
        SCOPED_TRACE(damaged);
        Files::CreateFolder(Folders::Data());
        // Clears what the round before set aside, so that the check below reads this round's file.
        Files::Delete(file.string() + ".damaged-1");
        Files::Write(file, damaged);
        std::vector<std::string> warnings;
        const auto token = EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) {
            if (entry.kind == EngineLogKind::Warning)
                warnings.push_back(entry.message);
        });

        const std::string id = Device::Id();
        // The subscriber refers to this round's list of warnings, so it has to go before the list
        // does.
        EngineLog::Logged().Unsubscribe(token);
        EXPECT_EQ(id.size(), 32U);
        EXPECT_EQ(Device::Id(), id);
        EXPECT_EQ(Files::ReadBytes(file.string() + ".damaged-1"), damaged);
        EXPECT_THAT(warnings, ElementsAre(HasSubstr("is damaged")));
    }

    // A line break after the 32 digits is no damage: it is left out of the id.
    Files::Write(file, sound + "\n");
    EXPECT_EQ(Device::Id(), sound);
}

TEST_F(DeviceTest, TheLocaleFollowsTheEnvironmentUnlessItIsSet)
{
    RunInOwnProcess([] { EXPECT_EQ(Device::Profile().locale, "en_US"); });
    // The encoding and the modifier, from the dot on, are dropped from the locale.
    setenv("LC_ALL", "da_DK.UTF-8@euro", 1);
    RunInOwnProcess([] { EXPECT_EQ(Device::Profile().locale, "da_DK"); });
    // The setting wins although LC_ALL still names Danish, and "pt-br" is split at its hyphen,
    // with the country put in capitals.
    Settings::Set("LOCALE", "pt-br");
    EXPECT_EQ(Device::Profile().Language(), "pt");
    EXPECT_EQ(Device::Profile().Country(), "BR");
}

TEST_F(DeviceTest, ATripToTheBackgroundIsAnnouncedOnceAndInOrder)
{
    Engine::PauseChanged().Subscribe([&](bool paused) { heard.push_back(paused ? "pause" : "unpause"); });
    Activity::FocusChanged.Subscribe([&](bool focused) { heard.push_back(focused ? "focus" : "blur"); });
    Activity::Resumed.Subscribe([&] { heard.push_back("resumed"); });

    // Already in the foreground, this says nothing. The first move back gives "blur" and "pause",
    // the second nothing, and focus gained in the background is held back. The return gives
    // "unpause", "resumed" and "focus", after which the last call has nothing new to tell.
    Activity::MoveToForeground();
    Activity::MoveToBackground();
    Activity::MoveToBackground();
    Activity::SetFocused(true);
    Activity::MoveToForeground();
    Activity::SetFocused(true);
    EXPECT_THAT(heard, ElementsAre("blur", "pause", "unpause", "resumed", "focus"));
}

TEST_F(DeviceTest, ACoverTakesInputAndFocusUntilTheLastOneGoesAndThenResumes)
{
    Activity::FocusChanged.Subscribe([&](bool focused) { heard.push_back(focused ? "focus" : "blur"); });
    Activity::Resumed.Subscribe([&] { heard.push_back("resumed"); });
    Input::PostMouseButton(MouseButton::Left, true);
    Step();
    ASSERT_TRUE(Input::IsHeld(MouseButton::Left));

    // Two covers give one "blur", and the button held before them is let go without a release
    // being posted.
    Activity::Cover("Payment");
    Activity::Cover("Advertisement");
    Step();
    EXPECT_FALSE(Input::IsHeld(MouseButton::Left));
    Input::PostMouseButton(MouseButton::Left, false);
    Input::PostMouseButton(MouseButton::Left, true);
    Activity::SetFocused(true);
    Step(2);
    EXPECT_FALSE(Input::IsHeld(MouseButton::Left));
    EXPECT_FALSE(Input::WentDown(MouseButton::Left));
    // Unlike a trip to the background, a cover does not pause the engine.
    EXPECT_FALSE(Engine::IsPaused());

    // Covers are counted: the first call leaves one, the second ends it, and the third finds none
    // and must neither announce anything again nor take the count below zero.
    Activity::Uncover();
    EXPECT_TRUE(Activity::IsCovered());
    Activity::Uncover();
    Activity::Uncover();
    EXPECT_FALSE(Activity::IsCovered());
    Input::PostMouseButton(MouseButton::Left, true);
    Step();
    EXPECT_TRUE(Input::WentDown(MouseButton::Left));
    EXPECT_THAT(heard, ElementsAre("blur", "resumed", "focus"));
}

TEST_F(DeviceTest, AnAlertAnswersItselfInTheNextFrameUnlessSomeonePresentsIt)
{
    NativeAlert::ButtonClicked.Subscribe(Recorder());
    NativeAlert::Cancelled.Subscribe([&] { heard.push_back("cancelled"); });

    NativeAlert::Show({"Oops", "Try again?", "Yes", "No"});
    EXPECT_TRUE(heard.empty());
    // With no presenter the alert answers with its first button, and the second frame must not
    // answer again.
    Step(2);
    // A presenter that gives no button counts as a cancelled alert.
    NativeAlert::SetPresenter([](const Alert&) { return std::nullopt; });
    NativeAlert::Show({"Oops", "Sorry", "Ok"});
    Step();
    EXPECT_THAT(heard, ElementsAre("Yes", "cancelled"));
}

TEST_F(DeviceTest, OnlyWebAndMailLinksReachTheDesktop)
{
    UrlOpener::WebLinkRequested.Subscribe(Recorder());
    // The scheme is matched whatever its case and the address is passed on unchanged, but a line
    // break inside an otherwise good web address has it refused.
    for (const char* url : {"HTTPS://example.org/?a=$(b)", "file:///etc/passwd", "--help", "/bin/sh", "",
                            "market://details?id=a", "https://a\nb", "mailto:cat@example.org"})
        UrlOpener::Open(url);
    EXPECT_THAT(heard, ElementsAre("HTTPS://example.org/?a=$(b)", "mailto:cat@example.org"));
}

} // namespace
} // namespace fizzmere::platform

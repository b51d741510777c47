#include "device/activity/ActivityManager.h"

#include "core/Error.h"
#include "device/activity/ActivityAndroid.h"
#include "platform/activity/ActivityPluginStandIn.h"
#include "platform/device/Activity.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::device {
namespace {

class ActivityEvents : public EngineTest
{
protected:
    ActivityEvents()
    {
        // The receiver is created before anything is subscribed, since the phone's callbacks
        // arrive through it.
        ActivityManager::CreateReceiver();
        ActivityManager::onResumeEvent.Subscribe([this] { heard += "resume "; });
        ActivityManager::onResumeNeverIgnoredEvent.Subscribe([this] { heard += "always"; });
    }

    // Returns what was heard since the last call and clears it, so two calls in a row show two
    // separate resumes. Events from before the call are included too.
    std::string LeaveAndReturn()
    {
        platform::Activity::MoveToBackground();
        platform::Activity::MoveToForeground();
        return std::exchange(heard, {});
    }

    std::string heard;
};

TEST_F(ActivityEvents, OneResumeUsesUpAllPushesAndANewIntentCancelsThem)
{
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    // Both pushes are spent by this one resume; if each push covered one resume, the next line
    // would still lack "resume".
    EXPECT_EQ(LeaveAndReturn(), "always");
    EXPECT_EQ(LeaveAndReturn(), "resume always");

    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    ActivityManager::OnNewIntent();
    EXPECT_EQ(LeaveAndReturn(), "resume always");
}

TEST_F(ActivityEvents, APopIsDelayedAndNeverGoesBelowZero)
{
    ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent();
    // Lets the early pop take effect while the count is zero. Had it gone to -1, the push below
    // would only bring it back to 0 and the check after one step would fail.
    Step(2);
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent();
    // A pop acts after two steps: the push still holds after the first and is gone after the
    // second.
    Step();
    EXPECT_TRUE(ActivityManager::IgnoreNextOnResumeEventIfNoNewIntent());
    Step();
    EXPECT_FALSE(ActivityManager::IgnoreNextOnResumeEventIfNoNewIntent());
}

TEST_F(ActivityEvents, CallbackTextsAreParsedOnlyForSubscribers)
{
    // The text is not a number, but with no subscriber it is not parsed and nothing is thrown. The
    // same call throws once record is subscribed.
    ActivityManager::OnTrimMemory("abc");
    std::vector<int> values;
    const auto record = [&](int value) { values.push_back(value); };
    ActivityManager::onTrimMemoryEvent.Subscribe(record);
    ActivityManager::onWindowFocusChangedEvent.Subscribe(record);
    ActivityManager::onRequestPermissionsResultEvent.Subscribe(record);

    EXPECT_THROW(ActivityManager::OnTrimMemory("abc"), Error);
    EXPECT_THROW(ActivityManager::OnRequestPermissionsResult("1"), Error);
    // Surrounding spaces and a plus sign are accepted, so this yields 15.
    ActivityManager::OnTrimMemory(" +15 ");
    ActivityManager::OnWindowFocusChanged("true");
    ActivityAndroid::RequestPermissions({"CAMERA"}, 1);
    Step();
    // The list holds ints, so the two booleans are stored as 0 and 1.
    EXPECT_THAT(values, testing::ElementsAre(15, false, true));
    EXPECT_TRUE(ActivityAndroid::CheckSelfPermission("CAMERA"));
}

TEST_F(ActivityEvents, ThePhoneReachesTheCallbacksOfTheReceiver)
{
    ActivityManager::onNewIntentEvent.Subscribe([this] { heard += "intent "; });
    ActivityManager::onOpenUrlEvent.Subscribe([this](const std::string& url) { heard += "url " + url + " "; });
    std::vector<int> levels;
    ActivityManager::onTrimMemoryEvent.Subscribe([&](int level) { levels.push_back(level); });
    auto& phone = platform::ActivityPluginStandIn::Instance();

    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    phone.OpenFromOutside("fizzmere://levels/12");
    // Without a URL just the intent is heard. The push made above is cancelled by the new intents,
    // which is why the resume comes through.
    phone.OpenFromOutside(std::nullopt, "notification");
    EXPECT_EQ(LeaveAndReturn(), "intent url fizzmere://levels/12 intent resume always");
    phone.TrimMemory(15);
    EXPECT_THAT(levels, testing::ElementsAre(15));
}

} // namespace
} // namespace fizzmere::device

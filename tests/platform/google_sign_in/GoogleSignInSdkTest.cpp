/*
 * Checks how a sign-in task, the cover over the game and the dispatcher depend on one another, and
 * what a silent sign-in gives before and after somebody has signed in. Tasks complete while the
 * engine steps, so each outcome is read only after waiting for it.
 */
#include "platform/google_sign_in/GoogleSignInSdk.h"

#include "platform/device/Activity.h"
#include "platform/google_sign_in/GoogleSignInDispatcher.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::platform {
namespace {

using GoogleSignInSdkStandIn = EngineTest;

TEST_F(GoogleSignInSdkStandIn, TheChooserClosesOnlyOnceTheDispatcherIsOn)
{
    const Ref<GoogleSignInSdk> sdk = GoogleSignInSdk::DefaultInstance();
    const Ref<GoogleSignInTask> task = sdk->SignIn();
    EXPECT_TRUE(Activity::IsCovered());
    EXPECT_FALSE(task->Result());
    ASSERT_TRUE(StepUntil([&] { return task->IsCompleted(); }));
    EXPECT_TRUE(task->Result());
    // The finished task alone does not lift the cover, however many frames pass.
    Step(3);
    EXPECT_TRUE(Activity::IsCovered());

    std::vector<int> order;
    GoogleSignInDispatcher::Post([&] { order.push_back(1); });
    GoogleSignInDispatcher::Post([&] { order.push_back(2); });
    // What was posted earlier has waited, and switching on twice must not run it twice.
    GoogleSignInDispatcher::SwitchOn();
    GoogleSignInDispatcher::SwitchOn();
    EXPECT_TRUE(GoogleSignInDispatcher::IsOn());
    Step();
    EXPECT_FALSE(Activity::IsCovered());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(GoogleSignInSdkStandIn, TheSilentSignInGivesWhoeverIsSignedIn)
{
    const Ref<GoogleSignInSdk> sdk = GoogleSignInSdk::DefaultInstance();
    // Hands the finished task back so that its outcome can be read in one expression. It uses
    // EXPECT because ASSERT cannot return from a function that gives a value.
    const auto completed = [](const Ref<GoogleSignInTask>& task) {
        EXPECT_TRUE(StepUntil([&] { return task->IsCompleted(); }));
        return task;
    };
    const Ref<GoogleSignInTask> nobody = completed(sdk->SignInSilently());
    EXPECT_TRUE(nobody->IsFaulted());
    ASSERT_EQ(nobody->InnerErrors().size(), 1U);
    EXPECT_EQ(nobody->InnerErrors()[0].status, GoogleSignInStatusCode::InvalidAccount);
    EXPECT_FALSE(Activity::IsCovered());

    sdk->SetConfiguration({.hidePopups = true});
    completed(sdk->SignIn());
    EXPECT_FALSE(Activity::IsCovered());
    EXPECT_EQ(completed(sdk->SignInSilently())->Result()->userId, sdk->person.userId);

    // Disconnecting forgets the person, so the silent sign-in fails as it did at first.
    sdk->Disconnect();
    EXPECT_TRUE(completed(sdk->SignInSilently())->IsFaulted());
    EXPECT_EQ(NameOf(GoogleSignInStatusCode::NetworkError), "NetworkError");
    EXPECT_EQ(NameOf(GoogleSignInStatusCode::SuccessCache), "SuccessCache");
}

} // namespace
} // namespace fizzmere::platform

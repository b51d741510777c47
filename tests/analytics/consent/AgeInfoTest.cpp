/*
 * Drives the age and consent view through its buttons and checks what each way out of it leaves
 * behind. The fixture runs the manager's Show on a fiber and counts the views on the stack; the
 * provider's config decides whether the view is due and where its links lead.
 */
#include "analytics/consent/AgeInfoManager.h"
#include "engine/Engine.h"
#include "foundation/fibers/Fiber.h"
#include "platform/device/UrlOpener.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ViewTest.h"

namespace fizzmere::analytics {
namespace {

struct Provider : AgeInfoManager::IDataProvider
{
    const AgeInfoConfig& Config() const override { return config; }

    AgeInfoConfig config{.isActive = true, .termsOfServiceURL = "https://terms.example/", .privacyPolicyURL = ""};
};

struct AgeGate : ViewTest
{
    /// Whether the view came.
    bool Ask()
    {
        // Show runs across frames, so the views must settle before the stack is counted.
        fiber->Start(manager->Show());
        SettleViews();
        return views->StackCount() == 1;
    }

    Ref<Provider> provider = New<Provider>();
    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    Ref<AgeInfoManager> manager = New<AgeInfoManager>(views, analytics, provider);
    Ref<Fiber> fiber = New<Fiber>();
};

TEST_F(AgeGate, OnlyConfirmCountsAsConsent)
{
    provider->config.isActive = false;
    EXPECT_FALSE(Ask());
    provider->config.isActive = true;

    ASSERT_TRUE(Ask());
    SaveScreenshot("user-consent");
    // Closing the view from outside is no answer: consent stays unset and the next Ask shows the
    // view again.
    views->CloseAll();
    Step(3);
    EXPECT_FALSE(AgeInfoManager::UserHasConsented());

    ASSERT_TRUE(Ask());
    Tap("Confirm");
    StepSeconds(1);
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"userConsent"});
    EXPECT_EQ(analytics->Last("userConsent").Get("ViewName"), Any("UserConsentView"));
    // Consent is remembered, so the view does not return even though the config is still active.
    EXPECT_FALSE(Ask());
}

TEST_F(AgeGate, LinksLeaveItOpenAndCloseQuits)
{
    std::vector<std::string> opened;
    platform::UrlOpener::Requested.Subscribe([&](const std::string& url) { opened.push_back(url); });
    ASSERT_TRUE(Ask());
    Tap("Terms");
    Tap("Privacy");
    EXPECT_THAT(opened, testing::ElementsAre("https://terms.example/", testing::EndsWith("/legal/privacy.html")));

    // The view is still there after both links. Closing it requests a quit, gives no consent and
    // logs nothing.
    Tap("Close");
    EXPECT_TRUE(Engine::IsQuitRequested());
    EXPECT_FALSE(AgeInfoManager::UserHasConsented());
    EXPECT_TRUE(analytics->events.empty());
}

} // namespace
} // namespace fizzmere::analytics

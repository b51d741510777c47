/*
 * Takes deep links from the plugin through the controller to the handler registered for their
 * domain. The plugin holds the waiting link in static state, and the controller looks there when
 * the boot completes or the app returns to the foreground. A link is consumed and reported to
 * analytics whether or not a handler was found, so it cannot turn up twice.
 */
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "liveops/deep_links/DeepLinksController.h"
#include "platform/deep_links/DeepLinkingPlugin.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::liveops::deep_links {
namespace {

using platform::DeepLinkingPlugin;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Lets a test complete the boot by hand; returns to the foreground are raised directly on the
// inherited event.
struct LifeCycle : foundation::IApplicationLifeCycleEvents
{
    void BootWasCompleted() override { BootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }
};

struct RecordingHandler : IDeepLinkHandler
{
    explicit RecordingHandler(std::string domain) : domain(std::move(domain)) {}
    std::string GetDomain() override { return domain; }
    void Handle(const Ref<DeepLink>& deepLink) override { paths.push_back(deepLink->GetPath()); }

    std::string domain;
    std::vector<std::vector<std::string>> paths;
};

TEST(DeepLinkParsing, SplitsThePathAndTheQuery)
{
    // Empty path segments and the closing slash drop out, and "%20" is decoded in the path but
    // kept as it is in the query. "bare" has no "=" and is left out, and "y" is split at its first
    // "=" alone.
    const Ref<DeepLink> link = DeepLink::Parse("velmorafizzmere://engagement-reward/a//b%20c/?x=1&bare&y=p%20q=r");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetDomain(), "engagement-reward");
    EXPECT_THAT(link->GetPath(), ElementsAre("a", "b c"));
    EXPECT_THAT(link->GetParameters(), ElementsAre(Pair("x", "1"), Pair("y", "p%20q=r")));

    const Ref<DeepLink> bare = DeepLink::Parse("velmorafizzmere://engagement-reward");
    ASSERT_TRUE(bare);
    EXPECT_THAT(bare->GetPath(), IsEmpty());
    EXPECT_THAT(bare->GetParameters(), IsEmpty());

    // Among the refused texts are a link without a scheme, an escape that is not hexadecimal, a
    // scheme that starts with a digit and a raw space.
    for (const char* broken : {"", "engagement-reward/abc", "velmorafizzmere://engagement-reward/a%zz", "1x://a/b",
                               "velmorafizzmere://engagement-reward/a b"})
        EXPECT_FALSE(DeepLink::Parse(broken)) << broken;
}

class DeepLinks : public EngineTest
{
protected:
    // Clears any link left in the plugin by an earlier test, then registers the handler and builds
    // the controller last, so that it starts with nothing waiting.
    void SetUp() override
    {
        EngineTest::SetUp();
        DeepLinkingPlugin::Consume();
        registry->Add(handler);
        controller = New<DeepLinksController>(New<DeepLinkRetrieverAndroid>(), registry,
                                              New<AnalyticsReporter>(analytics), lifeCycle);
    }

    void TearDown() override
    {
        DeepLinkingPlugin::Consume();
        EngineTest::TearDown();
    }

    Ref<LifeCycle> lifeCycle = New<LifeCycle>();
    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    Ref<DeepLinkHandlersRegistry> registry = New<DeepLinkHandlersRegistry>();
    Ref<RecordingHandler> handler = New<RecordingHandler>("engagement-reward");
    Ref<DeepLinksController> controller;
};

TEST_F(DeepLinks, ALinkIsHandledAtBootAndOnEachReturnThenConsumed)
{
    // Nothing waits: nothing is handled or logged.
    lifeCycle->BootWasCompleted();
    EXPECT_THAT(analytics->Names(), IsEmpty());

    // The plugin keeps one link: the second replaces the first before the app returns, so "old" is
    // neither handled nor reported.
    DeepLinkingPlugin::OpenWith("velmorafizzmere://engagement-reward/old");
    DeepLinkingPlugin::OpenWith("velmorafizzmere://engagement-reward/abc");
    lifeCycle->ApplicationWillEnterForeground.Raise();
    EXPECT_THAT(handler->paths, ElementsAre(ElementsAre("abc")));
    EXPECT_EQ(analytics->Last("deepLink").Get("deepLinkUrl").ToString(), "velmorafizzmere://engagement-reward/abc");
    EXPECT_EQ(analytics->Last("deepLink").Get("hasHandler").ToString(), "True");
    EXPECT_FALSE(DeepLinkingPlugin::HasDeepLink());

    // A return without a new link adds neither a path nor an event.
    lifeCycle->ApplicationWillEnterForeground.Raise();
    EXPECT_EQ(handler->paths.size(), 1u);
    EXPECT_EQ(analytics->Names().size(), 1u);
}

TEST_F(DeepLinks, ALinkWithoutHandlerOrThatIsNoLinkIsConsumedAndReported)
{
    bool laterSubscriberRan = false;
    // Subscribed after the controller, so it runs only if the controller gets through the event
    // without throwing.
    lifeCycle->ApplicationWillEnterForeground.Subscribe([&] { laterSubscriberRan = true; });
    // Covers a domain that differs in case alone, a domain nobody registered and text that does
    // not parse. All end the same way: consumed, and reported with the url as it came and no
    // handler.
    for (const char* url : {"velmorafizzmere://Engagement-Reward/abc", "velmorafizzmere://shop/x", "not a link", ""})
    {
        laterSubscriberRan = false;
        DeepLinkingPlugin::OpenWith(url);
        lifeCycle->ApplicationWillEnterForeground.Raise();
        EXPECT_FALSE(DeepLinkingPlugin::HasDeepLink()) << url;
        EXPECT_EQ(analytics->Last("deepLink").Get("deepLinkUrl").ToString(), url);
        EXPECT_EQ(analytics->Last("deepLink").Get("hasHandler").ToString(), "False") << url;
        EXPECT_TRUE(laterSubscriberRan) << url;
    }
    EXPECT_THAT(handler->paths, IsEmpty());
}

TEST_F(DeepLinks, TheFirstHandlerOfADomainStays)
{
    // Adding a second handler for a taken domain is ignored without an error, and an unknown
    // domain gives null.
    const auto second = New<RecordingHandler>("engagement-reward");
    registry->Add(second);
    EXPECT_EQ(registry->GetHandler("engagement-reward"), Ref<IDeepLinkHandler>(handler));
    EXPECT_FALSE(registry->GetHandler("shop"));
}

} // namespace
} // namespace fizzmere::liveops::deep_links

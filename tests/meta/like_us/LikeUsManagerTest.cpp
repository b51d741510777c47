/*
 * Boots the whole game and checks how the manager pays a booster per social network, picks the
 * next one, opens the app or the web page, and decides when the side button shows. The fixture
 * listens to two platform events and collects the requested addresses and launched packages, so a
 * test calls the manager and then reads those lists and the inventory. Progress lives in the
 * manager's state, which one test merges with a cloud copy.
 */
#include "meta/like_us/LikeUsManager.h"

#include "accounts/friends/SocialConfig.h"
#include "engine/scene/SceneObject.h"
#include "level/data/MainProgressionManager.h"
#include "meta/like_us/LikeUsView.h"
#include "platform/activity/ActivityPluginStandIn.h"
#include "platform/device/Device.h"
#include "platform/device/UrlOpener.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/BootedGameTest.h"

namespace fizzmere::meta {
namespace {

using LikeUsType = LikeUsManager::LikeUsType;

/// The real game with its sample "SocialConfig": a booster for each network, and links to each page.
struct LikeUs : BootedGameTest
{
    // The game is booted before the manager is fetched. Both handlers capture this fixture and
    // write into its vectors.
    LikeUs()
    {
        BootGame();
        manager = LikeUsManager::Instance();
        requests =
            platform::UrlOpener::Requested.Subscribe([this](const std::string& url) { requested.push_back(url); });
        launches = platform::ActivityPluginStandIn::Instance().AppLaunched.Subscribe(
            [this](const std::string& package, const std::optional<std::string>&) { launched.push_back(package); });
    }
    // The events belong to the platform and outlive the fixture. A handler left subscribed would
    // write into destroyed vectors when a later test opens a page.
    ~LikeUs() override
    {
        platform::UrlOpener::Requested.Unsubscribe(requests);
        platform::ActivityPluginStandIn::Instance().AppLaunched.Unsubscribe(launches);
    }

    static int Amount(const std::string& item) { return Built<player_state::IInventoryManager>()->GetAmount(item); }

    Ref<LikeUsManager> manager;
    std::vector<std::string> requested;
    std::vector<std::string> launched;
    EventToken requests = EventToken::None;
    EventToken launches = EventToken::None;
};

TEST_F(LikeUs, EachNetworkPaysOnceInItsOrderWhetherOrNotItsAppIsThere)
{
    ASSERT_TRUE(manager);
    const struct
    {
        LikeUsType type;
        const char* booster;
        const char* page;
    } order[] = {
        {LikeUsType::Facebook, "BoosterBomb", "https://www.facebook.com/fizzmere"},
        {LikeUsType::Instagram, "BoosterRocket", "https://www.instagram.com/fizzmere"},
        {LikeUsType::Twitter, "BoosterMagic", "https://twitter.com/fizzmere"},
        {LikeUsType::YouTube, "BoosterClear3Rows", "https://www.youtube.com/@fizzmere"},
    };
    for (const auto& step : order)
    {
        SCOPED_TRACE(step.booster);
        // The type is read before the payout, because the same call that pays also moves on to the
        // next network.
        EXPECT_EQ(manager->CurrentLikeUsType(), step.type);
        const int before = Amount(step.booster);
        requested.clear();
        manager->GiveRewardAndUpdateNextSocialNetwork();
        EXPECT_EQ(Amount(step.booster), before + 1);
        // Without the network's app only the web page is asked for.
        EXPECT_EQ(requested, std::vector<std::string>{step.page});
    }
    EXPECT_TRUE(manager->AllConsumed());
    const int bombs = Amount("BoosterBomb");
    // A fifth call comes after the four networks have paid. Bombs are the first network's booster,
    // so a wrap back to the start would show here as one bomb more.
    manager->GiveRewardAndUpdateNextSocialNetwork();
    EXPECT_EQ(Amount("BoosterBomb"), bombs);
}

TEST_F(LikeUs, AnInstalledAppGetsTheAppLinkAndNoWebPageOpens)
{
    platform::Device::Profile().system = platform::OperatingSystem::Android;
    // Only the first network's package is installed, so the first payout takes the app path and
    // the second falls back to the web.
    platform::ActivityPluginStandIn::Instance().installedPackages = {"com.facebook.katana"};
    manager->GiveRewardAndUpdateNextSocialNetwork();
    EXPECT_EQ(launched, std::vector<std::string>{"com.facebook.katana"});
    EXPECT_TRUE(requested.empty());
    // The next network's app is missing: its web page opens.
    manager->GiveRewardAndUpdateNextSocialNetwork();
    EXPECT_EQ(requested, std::vector<std::string>{"https://www.instagram.com/fizzmere"});
}

TEST_F(LikeUs, AMergeKeepsEveryPaidNetworkAndTheFirstUnpaidComesNext)
{
    // The cloud copy has only the second network paid. After the merge the first is still due, and
    // once it is paid the turn skips the second and lands on the third.
    LikeUsManager::PersistableState cloud;
    cloud.instagramFreeGiftConsumed = true;
    manager->State().MergeFromOther(cloud, nullptr);
    EXPECT_EQ(manager->CurrentLikeUsType(), LikeUsType::Facebook);
    manager->GiveRewardAndUpdateNextSocialNetwork();
    EXPECT_EQ(manager->CurrentLikeUsType(), LikeUsType::Twitter);

    LikeUsManager::PersistableState fresh;
    // A state with nothing paid is merged last: it must not take back a payment already made here,
    // or the booster could be earned twice.
    manager->State().MergeFromOther(fresh, nullptr);
    EXPECT_TRUE(manager->State().facebookFreeGiftConsumed);
}

TEST_F(LikeUs, TheButtonShowsFromTheRequiredLevelUntilEveryNetworkHasPaid)
{
    const Weak<LikeUsSideButton> button = SceneObject::Create("Button")->AddComponent<LikeUsSideButton>();
    // A new player is below level 5.
    EXPECT_FALSE(button->VisibilityChecker(nullptr));
    level::MainProgressionManager::Instance()->Developer_CompleteLevels(2, 1, false);
    EXPECT_FALSE(button->VisibilityChecker(nullptr));
    // The first call leaves the player short of the required level, the second reaches it.
    level::MainProgressionManager::Instance()->Developer_CompleteLevels(3, 1, false);
    EXPECT_TRUE(button->VisibilityChecker(nullptr));
    for (int i = 0; i < 4; ++i)
        manager->GiveRewardAndUpdateNextSocialNetwork();
    // The level is still high enough here. The button hides only because the four payouts have
    // used up the four networks.
    EXPECT_FALSE(button->VisibilityChecker(nullptr));
}

} // namespace
} // namespace fizzmere::meta

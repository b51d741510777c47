#include "runtime/store_launcher/StoreLauncher.h"

#include "engine/settings/Settings.h"
#include "platform/device/UrlOpener.h"

#include <gmock/gmock.h>

namespace fizzmere::runtime {
namespace {

TEST(StoreLauncher, OpensThePagesOfItsStore)
{
    std::vector<std::string> opened;
    platform::UrlOpener::Requested.Subscribe([&](const std::string& url) { opened.push_back(url); });

    GetPlatformStoreLauncher()->OpenStoreForUserReview();
    GetPlatformStoreLauncher()->OpenStoreForGameId("other");
    New<NullStoreLauncher>()->OpenCurrentStore();
    New<StoreLauncherIosAppstore>("1")->OpenCurrentStore();
    Settings::Set("IOS_APP_STORE_HOST", "//store.test");
    New<StoreLauncherIosAppstore>("2")->OpenStoreForUserReview();

    EXPECT_THAT(opened,
                testing::ElementsAre("market://details?id=com.velmoragames.fizzmere", "market://details?id=other",
                                     "itms-apps://store.test/app/id2?action=write-review"));
}

} // namespace
} // namespace fizzmere::runtime

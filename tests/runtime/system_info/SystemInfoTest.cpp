#include "runtime/system_info/SystemInfo.h"

#include "platform/activity/ActivityPluginStandIn.h"
#include "platform/device/Device.h"
#include "tests/support/Process.h"

#include <gmock/gmock.h>

namespace fizzmere::runtime {
namespace {

using platform::Device::Profile;

TEST(SystemInfo, TakesVersionPartsByPosition)
{
    const std::pair<std::string, std::array<int, 3>> cases[] = {
        {"1.23.4", {1, 23, 4}}, {"1.23", {1, 23, 0}}, {"2", {2, 0, 0}}, {"x.y.z", {0, 0, 0}}};
    for (const auto& [text, parts] : cases)
    {
        EXPECT_THAT(parts, testing::ElementsAre(SystemInfoHelper::ParseMajorVersion(text),
                                                SystemInfoHelper::ParseMinorVersion(text),
                                                SystemInfoHelper::ParsePatchVersion(text)));
    }
}

TEST(SystemInfo, FindsTheOperatingSystemVersion)
{
    using enum Platform::Type;
    const std::tuple<Platform::Type, const char*, const char*> cases[] = {
        {Android, "Android OS 13 / API-33 (TQ3A/123)", "13.0.0"},
        {Android, "Android OS 12.1 / API-32", "12.1.0"},
        {Android, "Android OS 12..1 / API-32", "0.0.1"},
        {Android, "Android 12", "0.0.1"},
        {Windows, "Windows 10.0.1.2", "10.0.1"},
        {Editor, "Android OS 13 / API-33", "0.0.1"},
    };
    for (const auto& [platform, description, version] : cases)
        EXPECT_EQ(ParseOperatingSystemVersion(platform, description).ToString(), version) << description;
}

TEST(SystemInfo, RecognisesDeviceFamilies)
{
    const std::tuple<const char*, const char*, const char*, bool> cases[] = {
        {"Amazon", "KFTT", "FireOS", false}, {"amazon", "KFTT", "Android", false}, {"HUAWEI", "P1", "Android", true}};
    for (const auto& [manufacturer, model, deviceType, isHuawei] : cases)
    {
        RunInOwnProcess([&] {
            Profile().manufacturer = manufacturer;
            Profile().model = model;
            EXPECT_EQ(New<SystemInfo>()->GetDeviceType(), deviceType);
            EXPECT_EQ(New<SystemInfo>()->IsHuawei(), isHuawei);
        });
    }
}

TEST(SystemInfo, WithoutAdvertisingInfoThereIsNoIdButTrackingCountsAsEnabled)
{
    const auto info = New<SystemInfo>();
    EXPECT_EQ(info->GetAid().size(), 36u);
    EXPECT_FALSE(info->GetAdTrackingEnabled());

    platform::ActivityPluginStandIn::Instance().hasAdvertisingInfo = false;
    EXPECT_EQ(info->GetAid(), "");
    EXPECT_TRUE(info->GetAdTrackingEnabled());
}

TEST(SystemInfo, OnlyAnAnswerThatIsNotEmptyIsCached)
{
    const auto info = New<SystemInfo>();
    Profile().system = platform::OperatingSystem::Desktop;
    EXPECT_EQ(info->GetVersionName(), "");
    EXPECT_EQ(info->GetVersionCode(), "-1");

    Profile().system = platform::OperatingSystem::Android;
    Profile().versionName = "1.2.3";
    EXPECT_EQ(info->GetVersionName(), "1.2.3");
    Profile().versionName = "4.5.6";
    EXPECT_EQ(info->GetVersionName(), "1.2.3");
}

} // namespace
} // namespace fizzmere::runtime

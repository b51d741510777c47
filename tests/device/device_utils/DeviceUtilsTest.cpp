#include "device/device_utils/DeviceUtilsAndroid.h"
#include "device/device_utils/VersionName.h"
#include "platform/device/Device.h"

#include <gmock/gmock.h>

namespace fizzmere::device {
namespace {

TEST(VersionName, ReadsThreeNumbersAndComparesThemAsNumbers)
{
    // Missing and empty parts count as 0 and a fourth is dropped. A part that does not parse as a
    // whole becomes 0 alone, so "1.2.3-beta" gives 1.2.0 and the oversized number gives 0.1.0,
    // while blanks and a plus sign are allowed.
    const std::pair<const char*, const char*> cases[] = {
        {"1.2", "1.2.0"},        {"", "0.0.0"},       {"1.2.3.4", "1.2.3"},      {"1..3", "1.0.3"},
        {"1.2.3-beta", "1.2.0"}, {" 2 .+3", "2.3.0"}, {"99999999999.1", "0.1.0"}};
    for (const auto& [text, normal] : cases)
        EXPECT_EQ(VersionName(text).ToString(), normal);

    EXPECT_TRUE(VersionName("1.10.0").IsGreaterThan(VersionName("1.9.9")));
    // A minus sign is read as part of the number, so -1 sorts below 0.
    EXPECT_TRUE(VersionName("0").IsGreaterThan(VersionName("-1.0.0")));
    EXPECT_FALSE(VersionName("1.2.0").IsGreaterThan(VersionName("1.2")));
    EXPECT_TRUE(VersionName("01.2.0").IsGreaterThanOrEquals(VersionName("1.2")));
}

TEST(DeviceUtils, KeepsTheDisplayOfTheFirstUse)
{
    // Set ahead of the first call, because later calls work with the display found then.
    platform::Device::Profile().display = {1080, 2340, 400};
    EXPECT_EQ(DeviceUtilsAndroid::GetUserRotation(5), 5);

    platform::SystemServicesStandIn::Instance().rotation = 1;
    EXPECT_EQ(DeviceUtilsAndroid::GetRotation(), 1);
    EXPECT_EQ(DeviceUtilsAndroid::GetWidthPixels(), 1080);
    // The diagonal is the root of 1080² + 2340², about 2577.2 pixels, and divided by 400 per inch
    // it gives 6.443.
    EXPECT_NEAR(DeviceUtilsAndroid::GetScreenInches(), 6.443f, 0.001f);
}

TEST(DeviceUtils, OpensTheSettingsOfTheRunningPackageOnAnySystem)
{
    platform::Device::Profile().system = platform::OperatingSystem::Ios;
    platform::Device::Profile().packageName = "com.example.fizzmere";
    std::vector<std::string> opened;
    platform::SystemServicesStandIn::Instance().ApplicationDetailsOpened.Subscribe(
        [&](const std::string& package) { opened.push_back(package); });

    DeviceUtilsAndroid::OpenAppSettings();
    EXPECT_EQ(opened, std::vector<std::string>{"com.example.fizzmere"});
}

} // namespace
} // namespace fizzmere::device

/*
 * Tests how the manager answers two separate questions: whether the phone is made by Sony, from
 * the maker's name alone, and whether this is the partner's build, from a marker that takes some
 * frames to read.
 */
#include "device/partner/XperiaGamesClubManager.h"

#include "engine/resources/Resources.h"
#include "tests/support/BootedGameTest.h"

namespace fizzmere::device::partner {
namespace {

TEST(XperiaGamesClub, ASonyPhoneIsOneWhoseMakerNamesSonyInAnyCase)
{
    const std::vector<std::pair<std::optional<std::string>, bool>> cases{
        {"Sony", true},        {"SONY", true},     {"Sony Mobile Communications", true},
        {"sony", true},        {"Samsung", false}, {"", false},
        {std::nullopt, false}, {"Velmora", false},
    };
    for (const auto& [manufacturer, isSony] : cases)
        EXPECT_EQ(XperiaGamesClubManager::IsSonyManufacturer(manufacturer), isSony) << manufacturer.value_or("none");
}

class XperiaGamesClubBuild : public EngineTest
{};

TEST_F(XperiaGamesClubBuild, IsKnownOnceTheShippedMarkerHasBeenReadWithContent)
{
    const std::vector<std::pair<std::optional<std::string>, bool>> cases{
        {"partner", true}, {"", false}, {std::nullopt, false}};
    for (const auto& [content, isBuild] : cases)
    {
        SCOPED_TRACE(content.value_or("missing"));
        // Set before the manager is built, so that its load finds this content. nullopt plays a
        // package without the marker.
        Resources::Override(std::string(XperiaGamesClubManager::BuildMarker), content);
        const auto manager = New<XperiaGamesClubManager>();
        EXPECT_FALSE(manager->IsXperiaGamesClubBuild()) << "not before the load is done";
        Step(3);
        EXPECT_EQ(manager->IsXperiaGamesClubBuild(), isBuild);
    }
}

TEST_F(XperiaGamesClubBuild, APackagedAddressOutsideThePackageReadsNothing)
{
    const auto load = New<PackagedFileLoad>("jar:file:///etc!/assets/passwd");
    Step(2);
    // A failed load still counts as done, so code that waits for IsDone goes on and finds the
    // reason in Error.
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Error().empty());
    EXPECT_TRUE(load->Text().empty());
}

} // namespace
} // namespace fizzmere::device::partner

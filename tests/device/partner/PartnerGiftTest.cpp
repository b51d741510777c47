/*
 * Tests the partner gift from its conditions to the grant: how a Sony phone is recognised, how a
 * partner build is known by its marker, and how the booted game offers and hands out the gift. The
 * gift depends on the phone's maker and not on the marker. Once it is given, a stored flag keeps
 * it from being offered again.
 */
#include "device/partner/XperiaGamesClubManager.h"
#include "device/partner/XperiaGiftPopupManager.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/settings/Settings.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/XperiaGiftView.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/BootedGameTest.h"

namespace fizzmere::device::partner {
namespace {

using foundation::ManagerRepository;
using player_state::InventoryManager;

// The comparison ignores case and lets the name go on after Sony. A missing or empty maker counts
// as not Sony.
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
    // Each case gets a new manager, because the answer settles over the frames after one is built.
    // An empty marker counts the same as a missing one.
    for (const auto& [content, isBuild] : cases)
    {
        SCOPED_TRACE(content.value_or("missing"));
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
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Error().empty());
    EXPECT_TRUE(load->Text().empty());
}

class PartnerGift : public BootedGameTest
{
protected:
    static Ref<XperiaGiftPopupManager> Popup() { return ManagerRepository::Get<XperiaGiftPopupManager>(); }

    // Asks with a flow of its own that is gone on return, so it only counts the offer; a test that
    // wants the popup runs ShowPopup itself.
    static int PopupsOffered()
    {
        map::PopupFlow flow(Popup(), {});
        Popup()->TryShowPopup(-1, flow);
        return flow.NumberOfPopups();
    }
};

TEST_F(PartnerGift, ASonyPhoneGetsTheGiftOnceEvenWhenItsViewNeverCloses)
{
    // Set before BootGame, so that the managers built there already see this maker.
    Settings::Set("DEVICE_MANUFACTURER", "Sony Mobile Communications");
    BootGame();
    ASSERT_TRUE(ManagerRepository::Get<XperiaGamesClubManager>()->IsSonyDevice());
    EXPECT_FALSE(ManagerRepository::Get<XperiaGamesClubManager>()->IsXperiaGamesClubBuild())
        << "our build ships no partner marker, and the gift does not need it";
    ASSERT_EQ(PopupsOffered(), 1);

    const auto inventory = InventoryManager::Instance();
    // Taken before the grant, because the booted game may already hold boosters: the checks look
    // for 3 more, not for 3.
    const int magic = inventory->GetAmount("BoosterMagic");
    const int rows = inventory->GetAmount("BoosterClear3Rows");
    bool rewardedBeforeGrant = false;
    [[maybe_unused]] const EventToken token =
        inventory->InventoryChanged.Subscribe([&rewardedBeforeGrant](const player_state::ItemChangeInfo&) {
            // Each change overwrites the flag, so it ends with what the last one saw. With the
            // gift stored as given first, a game stopped in between loses it instead of granting
            // it twice.
            rewardedBeforeGrant = XperiaGiftPopupManager::PersistedXperiaUserRewarded();
        });
    const auto gift = New<Fiber>(Popup()->ShowPopup());
    Step(5);
    EXPECT_TRUE(rewardedBeforeGrant) << "the gift counts as given before it is granted";
    EXPECT_EQ(inventory->GetAmount("BoosterMagic"), magic + 3);
    EXPECT_EQ(inventory->GetAmount("BoosterClear3Rows"), rows + 3);
    EXPECT_TRUE(Scene::FindComponent<popups::XperiaGiftView>());
    EXPECT_FALSE(gift->IsTerminated()) << "it waits for the view";
    EXPECT_EQ(PopupsOffered(), 0) << "a second map run offers nothing, though the view never closed";
}

TEST_F(PartnerGift, OtherPhonesGetNoGift)
{
    BootGame();
    EXPECT_FALSE(ManagerRepository::Get<XperiaGamesClubManager>()->IsSonyDevice());
    EXPECT_EQ(PopupsOffered(), 0);
    EXPECT_FALSE(XperiaGiftPopupManager::PersistedXperiaUserRewarded());
}

} // namespace
} // namespace fizzmere::device::partner

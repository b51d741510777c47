/*
 * Boots the game as a Sony phone and as another one, and checks that only the first is offered the
 * gift, and only once. Offering and giving are separate steps: TryShowPopup fills a flow, while
 * ShowPopup, run on a fiber, grants the boosters and opens the view. The rewarded flag is stored
 * before the grant, and a later offer is empty even while the view is still open. The last test
 * pins the type's name, its module and its place there.
 */
#include "map/popups/XperiaGiftPopupManager.h"

#include "core/types/TypeOf.h"
#include "core/types/TypeRegistry.h"
#include "device/partner/XperiaGamesClubManager.h"
#include "engine/scene/Scene.h"
#include "engine/settings/Settings.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/XperiaGiftView.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/BootedGameTest.h"

#include <gmock/gmock.h>

namespace fizzmere::map {
namespace {

using device::partner::XperiaGamesClubManager;
using foundation::ManagerRepository;
using player_state::InventoryManager;
using testing::ElementsAre;

class PartnerGift : public BootedGameTest
{
protected:
    static Ref<XperiaGiftPopupManager> Popup() { return ManagerRepository::Get<XperiaGiftPopupManager>(); }

    // Uses a fresh flow for each call and lets it go without running it, so the popups are counted
    // but not shown.
    static int PopupsOffered()
    {
        map::PopupFlow flow(Popup(), {});
        Popup()->TryShowPopup(-1, flow);
        return flow.NumberOfPopups();
    }
};

TEST_F(PartnerGift, ASonyPhoneGetsTheGiftOnceEvenWhenItsViewNeverCloses)
{
    Settings::Set("DEVICE_MANUFACTURER", "Sony Mobile Communications");
    BootGame();
    ASSERT_TRUE(ManagerRepository::Get<XperiaGamesClubManager>()->IsSonyDevice());
    EXPECT_FALSE(ManagerRepository::Get<XperiaGamesClubManager>()->IsXperiaGamesClubBuild())
        << "our build ships no partner marker, and the gift does not need it";
    ASSERT_EQ(PopupsOffered(), 1);

    const auto inventory = InventoryManager::Instance();
    const int magic = inventory->GetAmount("BoosterMagic");
    const int rows = inventory->GetAmount("BoosterClear3Rows");
    bool rewardedBeforeGrant = false;
    [[maybe_unused]] const EventToken token =
        inventory->InventoryChanged.Subscribe([&rewardedBeforeGrant](const player_state::ItemChangeInfo&) {
            // Overwritten at every inventory change, so the check after the steps tells what was
            // stored when the last change came. It stays false if no change arrives at all.
            rewardedBeforeGrant = XperiaGiftPopupManager::PersistedXperiaUserRewarded();
        });
    const auto gift = New<Fiber>(Popup()->ShowPopup());
    Step(5);
    EXPECT_TRUE(rewardedBeforeGrant) << "the gift counts as given before it is granted";
    // Compared with the amounts read before the fiber started, so boosters that the player already
    // owns do not disturb the count.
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

TEST_F(PartnerGift, IsDescribedInThePartnerClubsPackageAfterItsClubManager)
{
    const Type* popup = TypeRegistry::Global().Find("XperiaGiftPopupManager");
    // An assertion rather than an expectation, because a null result would be dereferenced in the
    // next lines.
    ASSERT_EQ(popup, &TypeOf<XperiaGiftPopupManager>()) << "the popup configuration finds it by this name";
    EXPECT_EQ(popup->Module()->Name(), "com.velmoragames.xperia-games-club");
    EXPECT_THAT(popup->Module()->Types(), ElementsAre(&TypeOf<XperiaGamesClubManager>(), popup))
        << "scans report the package's types in this order";
}

} // namespace
} // namespace fizzmere::map

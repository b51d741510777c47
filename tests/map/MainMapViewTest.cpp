#include "map/MainMapView.h"

#include "engine/Engine.h"
#include "foundation/boot/ManagerRepository.h"
#include "game/Game.h"
#include "level/data/GateManager.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/ViewTest.h"
#include "ui/input/UICamera.h"

namespace fizzmere::map {
namespace {

using level::MainProgressionManager;

struct MainMap : EngineTest
{
    MainMap()
    {
        game::StartGame();
        WaitFor("MainMapView");
    }

    static std::vector<std::string> Views()
    {
        const auto& views = ui::UIViewManager::Instance();
        return views ? views->GetViewNameStack() : std::vector<std::string>();
    }

    static void WaitFor(const std::string& view)
    {
        ASSERT_TRUE(StepUntil([&] { return std::ranges::count(Views(), view) > 0; })) << view;
        SettleViews();
    }

    static Weak<MainMapView> Map() { return ui::UIViewManager::Instance()->FindView<MainMapView>(); }
};

TEST_F(MainMap, OnlyTheQuitButtonQuits)
{
    PressBack();
    WaitFor("MessageBoxView");
    Tap("MessageBoxView/Button1");
    StepSeconds(1);
    EXPECT_FALSE(Engine::IsQuitRequested());

    PressBack();
    WaitFor("MessageBoxView");
    Tap("MessageBoxView/Button0");
    EXPECT_TRUE(StepUntil(Engine::IsQuitRequested));
}

TEST_F(MainMap, ABoughtGateOpensTheWayOn)
{
    const auto gates = foundation::ManagerRepository::Get<level::IGateManager>();
    for (int index = 0; !gates->PlayerOnGate() && index < 24; ++index)
    {
        MainProgressionManager::Instance()->Developer_CompleteLevels(index, 1, false);
        gates->UpdateGate();
    }
    const level::LevelProxy gate = gates->GetCurrentGate();
    player_state::InventoryManager::Instance()->AddCoins(1000, {});

    Map()->TryOpenLevel(gate.NextLevel());
    Map()->TryOpenLevel(gate);
    WaitFor("GateView");
    Tap("GateView/Buy");
    WaitFor("BuyShopItemView");
    Tap("BuyShopItemView/Buy");
    WaitFor("GateUnlockedView");
    Tap("GateUnlockedView/OK");
    StepSeconds(5);
    EXPECT_EQ(Map()->FarthestUnlockedLevel(), gate.NextLevel());
    EXPECT_FALSE(ui::UICamera::InputDisabled());
}

} // namespace
} // namespace fizzmere::map

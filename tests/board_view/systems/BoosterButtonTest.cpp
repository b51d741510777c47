/*
 * Boots the game and drives booster buttons, then a coin panel, through their public calls,
 * checking what shows on screen. The stock lives in the inventory singleton, so SetUp zeroes it
 * before the test body, and a later change reaches buttons that already exist. AddButton hangs
 * each button under one shared row, and PartsShown turns its visible children into a string to
 * compare.
 */
#include "board_view/systems/BoosterButton.h"

#include "board_view/systems/CoinPanel.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/Scene.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Templates.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::board_view {

namespace {

class BoosterButtonTest : public BootedGameTest
{
protected:
    void SetUp() override
    {
        BootedGameTest::SetUp();
        BootGame();
        SetStock(0);
        row = InstantiateJson(
            R"({"#Camera": {"z": -100, "Camera": {"depth": 999, "orthographicSize": 480, "backgroundColor": "#FFF6E3"}}})");
    }

    static void SetStock(int amount)
    {
        player_state::InventoryManager::Instance()->SetAmount("BoosterBomb", amount, {});
    }

    BoosterButton& AddButton()
    {
        const auto button = Instantiate(Resources::Require<BoosterButton>("UI/BoosterButton"), row);
        // The new button already counts as a child of the row, so the first stands at x = 104 -
        // 468 = -364 and the second at -260.
        button->Owner()->SetLocalPosition({static_cast<float>(row->ChildCount()) * 104 - 468, 0, 0});
        button->SetBoosterId("BoosterBomb");
        return *button;
    }

    // Names come out in the order of the list, each followed by a space, so expected strings need
    // that order and the trailing space. A part under a hidden parent counts as hidden.
    static std::string PartsShown(const BoosterButton& button)
    {
        std::string parts;
        for (const std::string name : {"Enabled", "Disabled", "Locked", "Selected", "Free", "Amount", "Plus"})
            parts += button.Owner()->FindDescendant(name)->IsActiveInHierarchy() ? name + " " : "";
        return parts;
    }

    Weak<SceneObject> row;
};

TEST_F(BoosterButtonTest, EachStateHasItsLook)
{
    // The stock is 0 here, which is why Plus shows beside Enabled or Locked. Selected, Free and
    // Disabled each take its place.
    const std::pair<void (BoosterButton::*)(bool), std::string> cases[] = {
        {&BoosterButton::SetWantsAttention, "Enabled Plus "}, {&BoosterButton::SetSelected, "Enabled Selected "},
        {&BoosterButton::SetFree, "Enabled Free "},           {&BoosterButton::SetLocked, "Locked Plus "},
        {&BoosterButton::SetDisabled, "Disabled "},
    };
    for (const auto& [set, parts] : cases)
    {
        BoosterButton& button = AddButton();
        (button.*set)(true);
        EXPECT_EQ(PartsShown(button), parts);
    }
    SetStock(3);
    Step();
    SaveScreenshot("booster-buttons");

    BoosterButton& button = AddButton();
    button.SetDisabled(true);
    // A disabled button shows a level number, and std::stoi throws if the label holds no number.
    EXPECT_GT(std::stoi(button.Owner()->FindDescendant("Level")->GetComponent<ui::UILabel>()->Text()), 1);
    button.SetLocked(true);
    // Ending the disabled state must clear the lock as well, even though the lock was set later.
    button.SetDisabled(false);
    EXPECT_FALSE(button.Locked());
}

TEST_F(BoosterButtonTest, TheAmountFollowsTheInventoryUnlessItIsForced)
{
    BoosterButton& button = AddButton();
    EXPECT_EQ(button.icon->SpriteName(), "booster-bomb");
    SetStock(2);
    EXPECT_EQ(PartsShown(button), "Enabled Amount ");

    button.EnableForcedAmounts();
    // The change to 7 is ignored while amounts are forced, and leaving that mode does not refresh
    // the label. It stays at 2 until the next inventory change brings 8.
    SetStock(7);
    button.DisableForcedAmounts();
    EXPECT_EQ(button.amountLabel->Text(), "2");
    SetStock(8);
    EXPECT_EQ(button.amountLabel->Text(), "8");

    const Weak<SceneObject> marker = button.Owner()->Find("Face");
    button.SetWantsAttention(true);
    StepSeconds(0.2f);
    EXPECT_GT(marker->LocalPosition().y, 0);
    // No step runs between this call and the check, so the face must return to its resting place
    // at once, not by easing back.
    button.SetWantsAttention(false);
    EXPECT_EQ(marker->LocalPosition(), Vector3());
}

// The bar and the popups that own the buttons answer their clicks.
TEST_F(BoosterButtonTest, AClickIsLeftToTheButtonsOwner)
{
    BoosterButton& button = AddButton();
    SetStock(2);
    StepSeconds(0.5f);
    button.Owner()->SendMessage("OnPress", true);
    button.Owner()->SendMessage("OnClick");
    Step();
    EXPECT_NEAR(button.Owner()->LocalScale().x, 1, 0.0101f);
    EXPECT_TRUE(std::ranges::none_of(Scene::FindComponents<SoundSource>(), [](const Weak<SoundSource>& source) {
        return source->IsPlaying() && source->Owner()->Name() == "Tap";
    }));
    EXPECT_EQ(PartsShown(button), "Enabled Amount ");
}

using CoinPanelTest = EngineTest;

TEST_F(CoinPanelTest, ACoinFliesAndGoesAndTheNumberPulses)
{
    const auto panel = Instantiate(Resources::Require<CoinPanel>("UI/CoinPanel"));
    const auto coin = Instantiate(Resources::Require<CoinAnimation>("UI/FlyingCoin"));
    panel->AnimateCoins(30, true);
    coin->StartAnimation({}, {100, 0, 0}, Vector3(0.5f), Vector3(1));
    StepSeconds(0.2f);
    EXPECT_EQ(panel->coins->Text(), "30");
    EXPECT_GT(panel->coins->Owner()->LocalScale().x, 1.2f);
    EXPECT_NEAR(coin->Owner()->Position().x, 50, 10);

    StepSeconds(0.3f);
    // The coin removes itself at the end of its flight, which leaves this handle empty.
    EXPECT_FALSE(coin);
    EXPECT_EQ(panel->coins->Owner()->LocalScale().x, 1);
}

} // namespace

} // namespace fizzmere::board_view

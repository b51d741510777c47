/*
 * Drives the achievements list and the notice about an achievement in a booted game, on portrait
 * and landscape screens. The fixture defines five achievements, emits an event for each and claims
 * one, so the list holds claimable, open and claimed rows among the shipped ones. The row helpers
 * read the view that is currently open, so Show() has to come before them. Layout is compared in
 * the view's or the list's own coordinates, and a claim is judged by the coins, the row's marks
 * and the input lock that is held while it runs.
 */
#include "board/session/GameEventManager.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/ManagerRepository.h"
#include "meta/achievements/AchievementAsset.h"
#include "meta/achievements/AchievementItem.h"
#include "meta/achievements/AchievementsNotificationView.h"
#include "meta/achievements/AchievementsView.h"
#include "meta/achievements/IAchievementsManager.h"
#include "meta/bonus_drops/BonusDropManager.h"
#include "player_state/inventory/InventoryItem.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIListPanel.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIWidget.h"

#include <fmt/format.h>

namespace fizzmere::meta {
namespace {

using board::GameEventType;

/// Claimable "Done", open "Near" (3 of 4) and "Far" (1 of 4), and claimed "Old", among the shipped ones.
struct AchievementViews : BootedGameTest
{
    // Definitions and rewards are in place before BootGame(), so the managers come up with them.
    // The events follow, and "Old" is claimed only after its event has completed it.
    AchievementViews()
    {
        Define("Done", GameEventType::LevelEnded, 1, "NumberOfEvents");
        Define("Near", GameEventType::WatchedAdForReward, 4, "ValueInSingleEvent");
        Define("Far", GameEventType::GotFirstPlaceOnHighscore, 4, "ValueInSingleEvent");
        Define("Old", GameEventType::LevelStarted, 1, "NumberOfEvents");
        // Only a value of exactly 5 counts here, so the 4 emitted below leaves it at 0/1, whereas
        // the 3 for "Near" is shown as 3/4.
        Define("Exact", GameEventType::DeveloperCheated, 5, "ValueInSingleEventExact");
        OverrideConfiguration("AchievementsConfig",
                              R"({"Rewards": [{"ID": "Done", "Rewards": [{"Type": "Coin", "Amount": 40}]}]})");
        BootGame();
        achievements = foundation::ManagerRepository::Get<IAchievementsManager>();
        for (const auto& [type, value] : {std::pair{GameEventType::LevelEnded, 1},
                                          {GameEventType::WatchedAdForReward, 3},
                                          {GameEventType::GotFirstPlaceOnHighscore, 1},
                                          {GameEventType::LevelStarted, 1},
                                          {GameEventType::DeveloperCheated, 4}})
            board::GameEventManager::Instance()->Emit(type, {}, value);
        for (const auto& achievement : achievements->GetAllAchievements())
            if (achievement->Id() == "Old")
                achievements->ClaimAchievement(*achievement);
        StepSeconds(10);
    }

    // Puts the asset into the resources from memory, with the id as both file name and title. fmt
    // turns {{0}} into {0}, which stays in the description as a placeholder.
    static void Define(const std::string& id, int objective, int threshold, std::string_view type)
    {
        Resources::Override(
            fmt::format("Achievements/{}.asset", id),
            fmt::format(R"({{"class": "AchievementAsset", "titleKey": "{}", "descriptionKey": "Reach {{0}}",
                                "objective": {}, "objectiveThreshold": {}, "thresholdType": "{}"}})",
                        id, objective, threshold, type));
    }

    static std::vector<Weak<AchievementItem>> Rows()
    {
        const auto view = ui::UIViewManager::Instance()->FindView<AchievementsView>();
        const auto list = view->Owner()->GetComponentInChildren<ui::UIListPanel>();
        std::vector<Weak<AchievementItem>> rows;
        for (int index = 0; index < list->ScrollRoot()->ChildCount(); ++index)
            rows.push_back(list->ScrollRoot()->Child(index)->GetComponent<AchievementItem>());
        return rows;
    }

    static std::vector<std::string> OurRowIds()
    {
        std::vector<std::string> ids;
        // The ids defined above are told from the others by length: they have at most five
        // letters, and "Never" is as short but not one of them. A new id needs fewer than six
        // letters to be listed here.
        for (const auto& row : Rows())
            if (const std::string& id = row->Achievement()->Id(); id.size() < 6 && id != "Never")
                ids.push_back(id);
        return ids;
    }

    // Gives a null handle when no row has the id, so callers ask only for ids that the list holds.
    static Weak<AchievementItem> Row(std::string_view id)
    {
        for (const auto& row : Rows())
            if (row->Achievement()->Id() == id)
                return row;
        return nullptr;
    }

    static std::string ProgressText(std::string_view id)
    {
        return Row(id)->Owner()->Find("Bar/Label")->GetComponent<ui::UILabel>()->Text();
    }

    static void Show()
    {
        ui::UIViewManager::Instance()->ShowView<AchievementsView>();
        SettleViews();
    }

    Ref<IAchievementsManager> achievements;
};

TEST_F(AchievementViews, TheListShowsClaimableThenNearestOpenThenClaimedRows)
{
    for (const Vector2Int& screen : {Vector2Int(540, 960), Vector2Int(1280, 720)})
    {
        Screen::Resize(screen.x, screen.y);
        Show();
        SaveScreenshot("achievements-" + std::to_string(screen.x));
        ui::UIViewManager::Instance()->CloseAll();
        SettleViews();
    }
    Show();
    // Open rows are sorted by the share reached, 3/4 before 1/4 before 0/1. "Exact" has no
    // progress but is still open, so it comes before the claimed "Old".
    EXPECT_EQ(OurRowIds(), (std::vector<std::string>{"Done", "Near", "Far", "Exact", "Old"}));
    EXPECT_EQ(ProgressText("Done"), "Completed");
    EXPECT_EQ(ProgressText("Near"), "3/4");
    EXPECT_EQ(ProgressText("Exact"), "0/1");
    EXPECT_TRUE(Row("Done")->Owner()->Find("Claim")->IsActiveSelf());
    EXPECT_FALSE(Row("Near")->Owner()->Find("Claim")->IsActiveSelf());
    EXPECT_TRUE(Row("Old")->Owner()->Find("Tick")->IsActiveSelf());
    EXPECT_FALSE(Row("Old")->Owner()->Find("Reward")->IsActiveSelf());
}

TEST_F(AchievementViews, TheListShowsTheWafersCollectedTowardsTheNextPrize)
{
    player_state::InventoryManager::Instance()->Add(player_state::InventoryItem::BonusDrop, 3, "test");
    Show();
    const auto drops = foundation::ManagerRepository::Get<BonusDropManager>();
    const auto view = ui::UIViewManager::Instance()->FindView<AchievementsView>();
    // The number required is read from the manager, so the check holds whatever the prize costs.
    EXPECT_EQ(view->Owner()->FindDescendant("BonusDrop")->Find("Bar/Label")->GetComponent<ui::UILabel>()->Text(),
              fmt::format("3/{}", drops->DropsRequiredForPrize()));
}

/// The list clips nothing: the dialog must fit the screen, and a row that scrolls past the list must fade away.
TEST_F(AchievementViews, TheDialogFitsTheScreenAndRowsFadeBeyondTheList)
{
    for (const Vector2Int& screen : {Vector2Int(540, 960), Vector2Int(1280, 720)})
    {
        Screen::Resize(screen.x, screen.y);
        Show();
        const auto view = ui::UIViewManager::Instance()->FindView<AchievementsView>();
        const SceneObject& root = *view->Owner();
        // The origin lies in the middle of the view, so its edges are at plus and minus half its
        // size.
        const Vector2 halfScreen = view->GetElementSize() / 2.f;
        const Weak<SceneObject> dialog = root.Find("Dialog");
        const float dialogY = root.InverseTransformPoint(dialog->Position()).y;
        const float halfDialog = ui::GetElementSize(*dialog).y / 2;
        EXPECT_GT(dialogY - halfDialog, -halfScreen.y) << screen.x;
        EXPECT_LT(dialogY + halfDialog + 100, halfScreen.y) << screen.x << ": the ears and title";

        const SceneObject& list = *root.GetComponentInChildren<ui::UIListPanel>()->Owner();
        const float halfList = ui::GetElementSize(list).y / 2;
        // With a half list of 300 and a half row of 50, a row at y -250 is inside and must be
        // opaque, and one at -310 is beyond and must be invisible. One at -280 is cut by the edge
        // and is not checked, since it may be partly faded.
        int inside = 0, beyond = 0;
        for (const Weak<AchievementItem>& row : Rows())
        {
            const float y = list.InverseTransformPoint(row->Owner()->Position()).y;
            const float halfRow = ui::GetElementSize(*row->Owner()).y / 2;
            const float alpha = row->Owner()->Find("Card")->GetComponent<ui::UIWidget>()->Alpha();
            if (y - halfRow >= -halfList && y + halfRow <= halfList)
            {
                EXPECT_EQ(alpha, 1) << row->Achievement()->Id();
                ++inside;
            }
            else if (y < -halfList)
            {
                EXPECT_EQ(alpha, 0) << row->Achievement()->Id();
                ++beyond;
            }
        }
        // Without these counts the loop could pass with no row checked at all.
        EXPECT_GE(inside, 3);
        EXPECT_GE(beyond, 1);
        ui::UIViewManager::Instance()->CloseAll();
        SettleViews();
    }
}

TEST_F(AchievementViews, TheNoticeSlidesInToTheSameDistanceFromTheTopOfAnyScreen)
{
    std::vector<float> belowTheTop;
    for (const Vector2Int& screen : {Vector2Int(540, 960), Vector2Int(540, 1170), Vector2Int(1280, 720)})
    {
        Screen::Resize(screen.x, screen.y);
        SettleViews();
        const auto shown = ui::UIViewManager::Instance()->ShowView<AchievementsNotificationView>(
            {Any(achievements->GetAllAchievements().front())});
        // Gives the banner time to finish sliding in before it is measured.
        StepSeconds(1);
        const SceneObject& root = *shown->View()->Owner();
        const float slideAt = root.InverseTransformPoint(root.Find("Banner/Slide")->Position()).y;
        // Half the height less the slide's y is its distance from the top: a height of 960 and a y
        // of 400 give 80. The screens are compared with each other and not with a fixed distance.
        belowTheTop.push_back(shown->View()->GetElementSize().y / 2 - slideAt);
        SaveScreenshot(fmt::format("achievement-notice-{}x{}", screen.x, screen.y));
        ui::UIViewManager::Instance()->CloseAll();
        SettleViews();
    }
    EXPECT_NEAR(belowTheTop[1], belowTheTop[0], 1);
    EXPECT_NEAR(belowTheTop[2], belowTheTop[0], 1);
}

TEST_F(AchievementViews, ClaimingGivesTheRewardOnceAndStampsTheRow)
{
    Show();
    // Read before the tap, so that the check below sees just the 40 coins configured for "Done"; a
    // reward given twice would add 80.
    const int coins = player_state::InventoryManager::Instance()->Coins();
    const auto done = Row("Done");
    Tap("Claim");
    EXPECT_TRUE(ui::UICamera::InputDisabled());
    // The lock lasts as long as the claim runs, so its release marks the moment from which the
    // results can be checked.
    ASSERT_TRUE(StepUntil([] { return !ui::UICamera::InputDisabled(); }));
    StepSeconds(1);

    EXPECT_EQ(player_state::InventoryManager::Instance()->Coins(), coins + 40);
    EXPECT_TRUE(achievements->IsAchievementClaimed(*done->Achievement()));
    EXPECT_TRUE(done->Owner()->Find("Tick")->IsActiveSelf());
    EXPECT_FALSE(done->Owner()->Find("Claim")->IsActiveSelf());
    SaveScreenshot("achievements-claimed");
}

TEST_F(AchievementViews, ClosingTheListInTheMiddleOfAClaimGivesInputBack)
{
    Show();
    Tap("Claim");
    // Makes sure that the claim has really locked the input; otherwise the last check would pass
    // without proving anything.
    ASSERT_TRUE(ui::UICamera::InputDisabled());
    ui::UIViewManager::Instance()->CloseAll();
    StepSeconds(2);
    EXPECT_FALSE(ui::UICamera::InputDisabled());
}

} // namespace
} // namespace fizzmere::meta

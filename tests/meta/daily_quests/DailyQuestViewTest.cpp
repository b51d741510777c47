/*
 * Drives the daily quest path and its popups inside a booted game. DailyQuestGame puts the opening
 * level into the configuration before booting; the fixtures built on it choose level 1, with a
 * fresh challenge, or level 25. A test usually prepares the manager's state, opens the path with
 * ShowPath, acts on the view or the manager, and steps frames until the result can be read from
 * nodes, labels, inventory or analytics.
 */
#include "meta/daily_quests/DailyQuestView.h"

#include "analytics/client/IAnalytics.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/fibers/Fiber.h"
#include "map/MainMapButtonsView.h"
#include "meta/daily_quests/DailyQuestManager.h"
#include "meta/daily_quests/DailyQuestNode.h"
#include "meta/daily_quests/DailyQuestNoticeViews.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/widgets/DialogFrame.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ViewTest.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/sprites/UISprite.h"

#include <array>
#include <cmath>

namespace fizzmere::meta {
namespace {

using player_state::InventoryManager;
using ui::UICamera;
using ui::UIViewManager;
using NodeType = DailyQuestNode::NodeType;
using QuestState = DailyQuestManager::QuestState;

/// Seven quests, open from the level in place of LEVEL: coins, a chest, coins, a chest, silver and bronze tickets, a
/// chest and the gold ticket with a rocket.
constexpr char Quests[] = R"({
  "InUse": true, "LevelRequiredForDailyQuests": LEVEL, "HeadStartAmountInDays": 0, "DaysToEndNotification": 2,
  "DailyQuests": [
    {"Title": "Day 1", "Rewards": [{"Type": "Coin", "Amount": 25}]},
    {"Title": "Day 2", "Rewards": [{"Type": "BoosterRocket", "Amount": 1}, {"Type": "Coin", "Amount": 25}]},
    {"Title": "Day 3", "Rewards": [{"Type": "Coin", "Amount": 50}]},
    {"Title": "Day 4", "Rewards": [{"Type": "BoosterBomb", "Amount": 2}]},
    {"Title": "Day 5", "Rewards": [{"Type": "TicketSilver", "Amount": 1}, {"Type": "TicketBronze", "Amount": 1}]},
    {"Title": "Day 6", "Rewards": [{"Type": "BoosterMagic", "Amount": 1}]},
    {"Title": "Day 7", "Rewards": [{"Type": "TicketGold", "Amount": 1}, {"Type": "BoosterRocket", "Amount": 1}]}
  ]})";

/// A game whose daily quests open at that level.
struct DailyQuestGame : BootedGameTest
{
    explicit DailyQuestGame(int levelRequired)
    {
        std::string quests = Quests;
        // The search is case-sensitive, so it passes over "LevelRequiredForDailyQuests" and finds
        // the placeholder after it, whose five letters are replaced by the number.
        quests.replace(quests.find("LEVEL"), 5, std::to_string(levelRequired));
        // The override has to be in place before the game boots, since the quests are to open at
        // this level from the start.
        OverrideConfiguration("DailyQuestConfig", std::move(quests));
        BootGame();
        StepSeconds(2);
    }

    /// What the map's daily quest button opens.
    static Weak<ui::UIView> TapMapButton()
    {
        // The button belongs to this view, so the view must be shown and settled before the tap.
        // The top view is returned uncast, as it may be the path or the locked notice.
        UIViewManager::Instance()->ShowView<map::MainMapButtonsView>();
        SettleViews();
        Tap("MainMapButtonsView/DailyQuest");
        SettleViews();
        return UIViewManager::Instance()->GetTopLayerView();
    }
};

struct DailyQuestViews : DailyQuestGame
{
    // The base constructor has booted the game by now, which the manager's instance needs. The
    // reset then gives each test a challenge with nothing completed.
    DailyQuestViews() : DailyQuestGame(1) { Manager()->ResetChallenge(); }

    static Ref<DailyQuestManager> Manager() { return DailyQuestManager::Instance(); }

    /// Shown, checked in and still.
    static Ref<DailyQuestView> ShowPath()
    {
        const auto shown = UIViewManager::Instance()->ShowView<DailyQuestView>();
        SettleViews();
        StepSeconds(3);
        return shown->View();
    }

    // Each kind of node has its own set of parts, so the cross is looked up in the set now in use.
    static bool Crossed(const Weak<DailyQuestNode>& node) { return node->CurrentPivot().crossPivot->IsActiveSelf(); }

    static int Amount(const std::string& item) { return InventoryManager::Instance()->GetAmount(item); }
};

TEST_F(DailyQuestViews, EachNodeTakesItsLookFromItsRewardsAndChestsTheirSkinsInOrder)
{
    const auto view = ShowPath();
    ASSERT_EQ(view->Nodes().size(), 7u);

    // Mixed rewards show the precedence: day 2 holds a rocket and coins and counts as boosters,
    // while day 7 holds a ticket and a rocket and counts as tickets.
    const std::array types{NodeType::Coins,   NodeType::Boosters, NodeType::Coins,  NodeType::Boosters,
                           NodeType::Tickets, NodeType::Boosters, NodeType::Tickets};
    for (std::size_t index = 0; index < types.size(); ++index)
    {
        const auto& node = view->Nodes()[index];
        EXPECT_EQ(node->Type(), types[index]) << "node " << index;
        EXPECT_TRUE(node->CurrentPivot().pivot->IsActiveSelf()) << "node " << index;
    }
    const auto skin = [&](std::size_t index) {
        return view->Nodes()[index]->CurrentPivot().chest->GetSkeleton().SkinName();
    };
    // Chests are numbered among themselves, not by day: nodes 1, 3 and 5 take skins 1, 2 and 3.
    EXPECT_EQ(skin(1), "chest_1");
    EXPECT_EQ(skin(3), "chest_2");
    EXPECT_EQ(skin(5), "chest_3");
    // Day 5 holds a silver and a bronze ticket, and the silver one is shown.
    EXPECT_EQ(view->Nodes()[4]->CurrentPivot().lockedSprite->SpriteName(), "ticket-silver");
    EXPECT_EQ(view->Nodes()[6]->CurrentPivot().lockedSprite->SpriteName(), "ticket-gold");

    // From the fifth chest on, the last skin.
    view->Nodes()[1]->boosterPivot.SetChestSkinFromNumberOfBoosters(6);
    EXPECT_EQ(skin(1), "chest_05");
}

TEST_F(DailyQuestViews, TheActionAreaAndTheCloseButtonFollowTheRewardAndTheWait)
{
    const auto view = ShowPath();
    const auto visible = [&](const char* area) { return view->Owner()->Find(area)->IsActiveSelf(); };
    const auto frame = view->Owner()->Find("Dialog")->GetComponent<popups::DialogFrame>();
    const auto days = view->Owner()->Find("DaysLeft")->GetComponent<ui::UILabel>();

    const struct
    {
        bool pending;
        int daysLeft;
        const char* area;
        std::string daysText;
    } cases[] = {
        {false, 3, "Play", "3 days left"},
        {true, 1, "Claim", "1 day left"},
        {true, 0, "Claim", "0 day left"},
    };
    // Exactly one of the three areas may be visible. The string_view makes the comparison one of
    // text, not of pointers.
    const auto shows = [&](const char* expected) {
        for (const char* area : {"Play", "Claim", "Wait"})
            EXPECT_EQ(visible(area), std::string_view(area) == expected) << expected << " asked, " << area << " shown";
    };
    for (const auto& c : cases)
    {
        // The manager's state is copied, altered and handed straight to the view, so these cases
        // leave the manager itself unchanged.
        DailyQuestChallengeState state = Manager()->GetCurrentChallengeState();
        state.hasPendingReward = c.pending;
        state.daysLeftInChallenge = c.daysLeft;
        view->OnStateUpdated(state);
        shows(c.area);
        EXPECT_EQ(frame->HasCloseButton(), !c.pending) << c.area;
        EXPECT_EQ(days->Text(), c.daysText);
    }

    // A skipped quest leaves its reward and the wait for midnight: the claim comes first.
    Manager()->SkipCurrentQuest();
    // Nothing is passed to the view here: the manager's change must reach it by itself within a
    // frame.
    Step();
    shows("Claim");
    EXPECT_FALSE(frame->HasCloseButton());
    EXPECT_EQ(days->Text(), "7 days left");
}

TEST_F(DailyQuestViews, StatesMarkTheNodesAndTheAvatarStandsOnTheCurrentQuest)
{
    const auto state = Manager()->State();
    // Two completions make quest 2 the current one. A missed quest is taken from the end of the
    // path, so one miss crosses out node 6 and leaves node 5 open. The state is set before the
    // path opens, so that the view starts from it.
    state->completedQuests = {{"01/01/2030 10:00", false, true}, {"01/01/2030 10:00", false, true}};
    state->missedQuestCount = 1;
    Manager()->SaveState();
    const auto view = ShowPath();

    const auto& nodes = view->Nodes();
    EXPECT_TRUE(nodes[0]->CurrentPivot().completed->IsActiveSelf());
    EXPECT_FALSE(nodes[0]->CurrentPivot().locked->IsActiveSelf());
    EXPECT_FALSE(nodes[2]->CurrentPivot().completed->IsActiveSelf());
    EXPECT_FALSE(Crossed(nodes[5]));
    EXPECT_TRUE(Crossed(nodes[6]));
    EXPECT_EQ(nodes[6]->CurrentPivot().lockedSprite->GetColor(), nodes[6]->ticketPivot.greyOutUnavailable);
    const Vector3 avatar = view->Owner()->Find("Avatar")->Position();
    // Only x and y are compared, so the avatar's depth may differ from the node's.
    EXPECT_EQ(Vector2(avatar), Vector2(nodes[2]->GetAvatarLocation()));
    // Index 7 is one past the last node, 6, and gives the place of the first.
    EXPECT_EQ(Vector2(view->GetAvatarNodeLocation(7)), Vector2(nodes[0]->GetAvatarLocation()));

    // A completed node keeps its bubble shut; an open one toggles its own and shuts the others.
    nodes[0]->OnClick();
    Step();
    EXPECT_FALSE(nodes[0]->ShowingReward());
    nodes[3]->OnClick();
    nodes[4]->OnClick();
    EXPECT_FALSE(nodes[3]->ShowingReward());
    EXPECT_TRUE(nodes[4]->ShowingReward());
    nodes[4]->OnClick();
    EXPECT_FALSE(nodes[4]->ShowingReward());
}

TEST_F(DailyQuestViews, MissedDaysCrossOutTheLastOpenNodesOneByOneAfterThePopup)
{
    const auto view = ShowPath();
    // This fiber moves only when the test steps it, which lets the loops below look at the nodes
    // between one step and the next.
    Fiber fiber(FiberBucket::Manual);
    // Three quests are missed and node 5 is the last one open, so nodes 5, 4 and 3 are due to be
    // crossed out.
    fiber.Start(view->OnMissedQuests(3, 5));
    ASSERT_TRUE(StepUntil([&] {
        fiber.Step();
        return static_cast<bool>(UIViewManager::Instance()->FindView<DailyQuestInfoDaysView>());
    }));
    const auto popup = UIViewManager::Instance()->FindView<DailyQuestInfoDaysView>();
    EXPECT_EQ(popup->Owner()->Find("Frame/Message")->GetComponent<ui::UILabel>()->Text(), "You missed 3 daily quests!");
    // No cross may appear while the popup is open; the routine goes on only after it is dismissed.
    EXPECT_FALSE(Crossed(view->Nodes()[5]));
    popup->DismissClicked();

    std::vector<int> order;
    // A node is noted in the first frame that shows its cross. Nodes are scanned upwards, so
    // crosses appearing together would be noted as 3, 4, 5; the order 5, 4, 3 proves that they
    // came in separate frames. The limit of 120 frames keeps a stuck routine from hanging the
    // test.
    for (int frame = 0; frame < 120 && !fiber.IsTerminated(); ++frame)
    {
        fiber.Step();
        Step();
        for (int index = 0; index < 7; ++index)
            if (Crossed(view->Nodes()[index]) && std::ranges::find(order, index) == order.end())
                order.push_back(index);
    }
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(order, (std::vector{5, 4, 3}));

    // Misses reaching past the first quest cross out only the nodes there are.
    fiber.Start(view->OnMissedQuests(4, 1));
    ASSERT_TRUE(StepUntil([&] {
        fiber.Step();
        return static_cast<bool>(UIViewManager::Instance()->FindView<DailyQuestInfoDaysView>());
    }));
    UIViewManager::Instance()->FindView<DailyQuestInfoDaysView>()->DismissClicked();
    // Step returns false once the routine has ended, so this waits for the end and not for a
    // particular cross.
    ASSERT_TRUE(StepUntil([&] { return !fiber.Step(); }, 5));
    EXPECT_TRUE(Crossed(view->Nodes()[1]));
    EXPECT_TRUE(Crossed(view->Nodes()[0]));
    EXPECT_FALSE(Crossed(view->Nodes()[2]));
}

TEST_F(DailyQuestViews, AClaimOnThePathGivesTheItemsOnceAndGivesInputBack)
{
    const auto view = ShowPath();
    // Skipping leaves the first quest's 25 coins waiting to be claimed.
    Manager()->SkipCurrentQuest();
    Step();
    ASSERT_TRUE(view->Owner()->Find("Claim")->IsActiveSelf());
    const int coins = Amount("Coin");
    // The recorder is made before the claim, so that the economy event is caught. It wraps the
    // game's own analytics service.
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());

    view->ClaimClicked();
    // The second click comes in the same frame, while the first claim is still running. It must
    // add nothing: the balance rises by 25, not 50.
    view->ClaimClicked();
    EXPECT_TRUE(view->IsConsuming());
    ASSERT_TRUE(StepUntil([&] { return !view->IsConsuming(); }, 10));
    StepSeconds(1);

    EXPECT_EQ(Amount("Coin"), coins + 25);
    const auto& given = analytics->Last("economyChange");
    // Coins claimed with the button are booked as "DailyReward", whereas the chest claimed further
    // down is booked as "DailyQuest".
    EXPECT_EQ(given.Get("SourceCategory").GetOr(std::string()), "DailyReward");
    EXPECT_EQ(given.Get("Location").GetOr(std::string()), "Day 1");
    EXPECT_FALSE(Manager()->HasPendingReward());
    EXPECT_EQ(Manager()->CurrentQuestIndex(), 1);
    EXPECT_FALSE(UICamera::InputDisabled());
    EXPECT_TRUE(view->Owner()->Find("Wait")->IsActiveSelf());
    // With no reward pending, a click must not start a claim, or input could be held for nothing.
    view->ClaimClicked();
    EXPECT_FALSE(view->IsConsuming());
}

TEST_F(DailyQuestViews, WhileAPrizeIsShownThePathWaitsAndTheAvatarWalksOnFromItsQuest)
{
    const auto view = ShowPath();
    Manager()->SkipCurrentQuest();
    Step();
    const Weak<SceneObject> avatar = view->Owner()->Find("Avatar");
    // The avatar's place is compared within a hundredth in x and y, leaving depth aside.
    const auto standsOn = [&](int quest) {
        const Vector3 place = view->GetAvatarNodeLocation(quest);
        return std::abs(avatar->Position().x - place.x) < 0.01f && std::abs(avatar->Position().y - place.y) < 0.01f;
    };
    ASSERT_TRUE(standsOn(0));
    const int coins = Amount("Coin");

    view->ClaimClicked();
    // Waiting for the balance to change stops the test in the middle of the claim, after the grant
    // but before the path moves on.
    ASSERT_TRUE(StepUntil([&] { return Amount("Coin") > coins; }, 10));
    // Given and recorded, but the path still shows the quest being paid.
    EXPECT_EQ(Manager()->CurrentQuestIndex(), 1);
    EXPECT_TRUE(standsOn(0));
    EXPECT_FALSE(view->Owner()->Find("Wait")->IsActiveSelf());

    // Once the claim ends, the path catches up with the manager: the avatar stands on quest 1 and
    // the wait area appears.
    ASSERT_TRUE(StepUntil([&] { return !view->IsConsuming(); }, 10));
    EXPECT_TRUE(standsOn(1));
    EXPECT_TRUE(view->Owner()->Find("Wait")->IsActiveSelf());
}

TEST_F(DailyQuestViews, ClosingThePathDuringAChestClaimKeepsTheGrantAndTheInput)
{
    // Quest 1 is a chest of one rocket and 25 coins, pending from the last visit.
    Manager()->State()->completedQuests = {{"01/01/2030 10:00", false, true}};
    // Quest 0 is complete and quest 1 awaits payment. No claim is clicked in this test: opening
    // the path is enough to start paying the chest.
    Manager()->State()->pendingReward = PendingReward{.questIndex = 1};
    Manager()->SaveState();
    const int rockets = Amount("BoosterRocket");
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());

    const auto shown = UIViewManager::Instance()->ShowView<DailyQuestView>();
    SettleViews();
    // This stops as soon as the rocket arrives, with the claim still on screen and input still
    // held.
    ASSERT_TRUE(StepUntil([&] { return Amount("BoosterRocket") > rockets; }, 5));
    EXPECT_TRUE(UICamera::InputDisabled());
    // The grant is already recorded at this point: the pending reward is gone and the index has
    // moved to 2. Closing the view now can therefore neither lose the reward nor leave it to be
    // paid again.
    EXPECT_FALSE(Manager()->HasPendingReward());
    EXPECT_EQ(Manager()->CurrentQuestIndex(), 2);
    EXPECT_EQ(analytics->Last("economyChange").Get("SourceCategory").GetOr(std::string()), "DailyQuest");

    // The view is closed before its claim has run out, and input must come back all the same.
    shown->View()->CloseClicked();
    SettleViews();
    EXPECT_FALSE(UICamera::InputDisabled());

    // Opening the path again would pay a reward that was still pending. One rocket more than at
    // the start, not two, shows that none was.
    ShowPath();
    EXPECT_EQ(Amount("BoosterRocket"), rockets + 1);
    EXPECT_EQ(Manager()->CurrentQuestIndex(), 2);
}

TEST_F(DailyQuestViews, ThePopupsFillTheirTexts)
{
    const struct
    {
        int missed;
        std::string text;
    } missedCases[] = {
        {0, "You missed 0 daily quest!"},
        {1, "You missed 1 daily quest!"},
        {2, "You missed 2 daily quests!"},
    };
    for (const auto& c : missedCases)
        EXPECT_EQ(DailyQuestInfoDaysView::MessageFor(c.missed), c.text);
}

TEST_F(DailyQuestViews, TheMapButtonOpensThePathOnceTheQuestsAreOpen)
{
    // The quests open at level 1 here, so the button leads to the path. The cast is empty if
    // another view is on top.
    EXPECT_TRUE(Cast<DailyQuestView>(TapMapButton()));
}

// A game whose quests open at level 25, which the newly booted player has not reached.
struct DailyQuestsLocked : DailyQuestGame
{
    DailyQuestsLocked() : DailyQuestGame(25) {}
};

TEST_F(DailyQuestsLocked, TheMapButtonNamesTheLevelThatOpensThem)
{
    const auto locked = Cast<DailyQuestLockedView>(TapMapButton());
    ASSERT_TRUE(locked);
    // The level in the text comes from the configuration: it is the 25 given to the fixture.
    EXPECT_EQ(locked->Owner()->Find("Frame/Description")->GetComponent<ui::UILabel>()->Text(),
              "Daily Quests are locked until level 25");
}

TEST_F(DailyQuestViews, DismissingTheUnlockedPopupLeavesThePathToLeadOnToTheNextLevel)
{
    UIViewManager::Instance()->ShowView<DailyQuestUnlockedView>();
    SettleViews();
    // Dismissing the popup opens the path without any further tap.
    UIViewManager::Instance()->FindView<DailyQuestUnlockedView>()->Dismiss();
    SettleViews();

    EXPECT_FALSE(UIViewManager::Instance()->FindView<DailyQuestUnlockedView>());
    const auto path = UIViewManager::Instance()->FindView<DailyQuestView>();
    ASSERT_TRUE(path);
    // The path opened this way carries the flag to show the level start view when it closes.
    EXPECT_TRUE(path->ShowLevelStartViewOnClose());
}

} // namespace
} // namespace fizzmere::meta

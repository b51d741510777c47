/*
 * Checks how gifts attached to support messages reach the player. A registry splits the items
 * among claimers by name, and the supported list tells agents which names and amounts exist. The
 * game tests hand items to the attachments listener of a booted game, as the support module does,
 * and then watch inventory, level progress, saves and the reward view. Claims run over many steps,
 * so those tests wait for the callback, or for the inventory changes where there is no callback.
 */
#include "user_support/game/AttachmentClaimers.h"

#include "core/json/JsonText.h"
#include "core/types/Member.h"
#include "foundation/reflection/AssembliesScanner.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/IUserSettings.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "purchases/store/PayingUser.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/EngineTest.h"
#include "tools/drive/SceneSearch.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "user_support/game/AttachmentData.h"
#include "user_support/game/ClaimAttachmentsCommand.h"

#include <limits>
#include <ranges>

namespace fizzmere::user_support {
namespace {

using player_state::ItemAmount;
using testing::ElementsAre;

/// Remembers what it was given.
struct RecordingClaimer : IAttachmentClaimer
{
    Routine ClaimAttachments(std::vector<ItemAmount> attachments) override
    {
        claimed.push_back(std::move(attachments));
        co_return;
    }

    std::vector<std::vector<ItemAmount>> claimed;
};

// Assignments come in the order of registration, not of the items: "level_progress" is first in
// the list, yet the inventory claimer leads. Within one assignment the items keep their order,
// Coin before BoosterRocket. Names are compared with case, so "coin" is dropped just like
// "Unknown".
TEST(AttachmentClaimerRegistry, RoutesEachItemToTheClaimersThatNameItInRegistrationOrder)
{
    const auto registry = New<AttachmentClaimerRegistry>();
    const auto inventory = New<RecordingClaimer>();
    const auto levels = New<RecordingClaimer>();
    registry->RegisterClaimer(inventory, New<InventoryItemAttachments>());
    registry->RegisterClaimer(levels, New<LevelProgressAttachment>());

    const auto assignments = registry->AssignAttachmentsToClaimers(
        {{"level_progress", 3}, {"Coin", 500}, {"coin", 1}, {"Unknown", 2}, {"BoosterRocket", 1}});
    ASSERT_EQ(assignments.size(), 2u);
    EXPECT_EQ(assignments[0].Claimer, Ref<IAttachmentClaimer>(inventory));
    EXPECT_THAT(assignments[0].Attachments, ElementsAre(ItemAmount{"Coin", 500}, ItemAmount{"BoosterRocket", 1}));
    EXPECT_EQ(assignments[1].Claimer, Ref<IAttachmentClaimer>(levels));
    EXPECT_THAT(assignments[1].Attachments, ElementsAre(ItemAmount{"level_progress", 3}));

    // When no claimer names an item there is no assignment at all, rather than one with an empty
    // list.
    EXPECT_TRUE(registry->AssignAttachmentsToClaimers({{"Unknown", 1}}).empty());
    // Throws for a claimer that is already registered, here with a list of names that another
    // claimer already has.
    EXPECT_ANY_THROW(registry->RegisterClaimer(levels, New<InventoryItemAttachments>()));
}

class SupportedAttachmentsTest : public EngineTest
{};

TEST_F(SupportedAttachmentsTest, ListsTheInventoryItemsThenLevelProgressInTheAgentsForm)
{
    const auto supported = New<SupportedAttachments>();
    const std::vector<std::string> names = supported->GetSupportedAttachments();
    // Sixteen inventory items plus level progress. A new inventory item changes this number, and
    // may also move the entry at index 12 that is checked below.
    ASSERT_EQ(names.size(), 17u);
    EXPECT_EQ(names.front(), "Coin");
    EXPECT_EQ(names.back(), "level_progress");

    const auto data = supported->GetAttachmentData();
    EXPECT_EQ(runtime::JsonSerializer::Encode(data[12]),
              R"({"gameEnum":"UnlimitedLives","name":"Unlimited lives","description":"","displayGroup":0,)"
              R"("maxAmount":86400,"type":"time"})");
    EXPECT_EQ(runtime::JsonSerializer::Encode(data.back()),
              R"({"gameEnum":"level_progress","name":"Level Progress",)"
              R"("description":"Change user's furthest available level by N","displayGroup":1,)"
              R"("displayGroupName":"Main","maxAmount":2147483647,"type":"number"})");
    // Fields that were never set are left out of the JSON, while an empty description that was
    // set, as for the unlimited lives above, is written as "".
    EXPECT_EQ(runtime::JsonSerializer::Encode(AttachmentData()),
              R"({"displayGroup":0,"maxAmount":500,"type":"number"})");
}

class AttachmentClaimersGameTest : public BootedGameTest
{
protected:
    // Subscribes only after the boot and a second of play, so saves and inventory changes made
    // until then are not counted.
    AttachmentClaimersGameTest()
    {
        BootGame();
        StepSeconds(1);
        settings = Built<player_state::IUserSettings>();
        progression = Built<level::IMainProgression>();
        inventory = player_state::InventoryManager::Instance();
        settings->SettingsSaved.Subscribe([this] { ++saves; });
        inventory->InventoryChanged.Subscribe([this](const player_state::ItemChangeInfo& change) {
            changes.push_back(change);
            // Stored side by side with the change, so entry i tells whether the reward view was on
            // screen when change i was made.
            rewardViewOpenAtChange.push_back(!drive::FindActive("GiveRewardsView").empty());
        });
    }

    /// Through the listener, as the support module hands claimed gifts over; true once the callback has run.
    bool Claim(std::vector<AttachmentItem> items)
    {
        bool done = false;
        Built<IAttachmentsListener>()->AttachmentClaimed(std::move(items), [&] { done = true; });
        // The reward view opens and closes again while the claim runs, so it has to be looked for
        // at every step; a look after the callback could miss it.
        return StepUntil(
            [&] {
                sawRewardView = sawRewardView || !drive::FindActive("GiveRewardsView").empty();
                return done;
            },
            60);
    }

    Ref<player_state::IUserSettings> settings;
    Ref<level::IMainProgression> progression;
    Weak<player_state::InventoryManager> inventory;
    int saves = 0;
    bool sawRewardView = false;
    std::vector<player_state::ItemChangeInfo> changes;
    std::vector<bool> rewardViewOpenAtChange;
};

// With index 10 as the farthest completed level, a gift of 3 completes 11, 12 and 13, each with 3
// stars and 1000 points, and leaves 14 alone. Only the coins show up as an inventory change, and
// the unknown item does not stop the rest of the claim.
TEST_F(AttachmentClaimersGameTest, CoinsArriveAfterTheRewardViewAndLevelsAreCompletedAfterTheFarthest)
{
    progression->Developer_CompleteLevels(10, 1, false);
    ASSERT_EQ(progression->GetFarthestCompletedLevelIndex(), 10);
    const int coins = inventory->Coins();

    ASSERT_TRUE(Claim({{"Coin", 500}, {"level_progress", 3}, {"Unknown", 4}}));

    EXPECT_EQ(inventory->Coins(), coins + 500);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].productOrCause, "UserSupport");
    EXPECT_TRUE(sawRewardView);
    // The single change was made while no reward view was open, although sawRewardView proves that
    // there was one during the claim.
    EXPECT_THAT(rewardViewOpenAtChange, ElementsAre(false));
    EXPECT_EQ(progression->GetFarthestCompletedLevelIndex(), 13);
    for (int index = 11; index <= 13; ++index)
    {
        const auto level = progression->GetDatabase()->GetLevel(index);
        EXPECT_EQ(level.Stars(), 3) << index;
        EXPECT_EQ(progression->GetLevelData(false, level)->points, 1000) << index;
    }
    EXPECT_FALSE(progression->GetDatabase()->GetLevel(14).IsCompleted());
    EXPECT_GE(saves, 2);
}

TEST_F(AttachmentClaimersGameTest, TheCoinCounterCountsUpFromTheOldAmountAndNeverFallsBackWhileTheGiftArrives)
{
    // A screen under the gift that keeps the counter, as the map does.
    const auto views = ui::UIViewManager::Instance();
    const auto overlay =
        views->ShowView<popups::MessageBoxView>({"Host"})->View()->ObtainOverlay<popups::CurrencyOverlay>();
    Step(2);
    const int coins = inventory->Coins();
    // std::stoi stops at the first character that is not a digit, so this works as long as the
    // label shows the amount without separators.
    const auto counter = [&] { return std::stoi(overlay->coinButton->coins->Text()); };
    ASSERT_EQ(counter(), coins);

    // Keeps each value the counter shows, without repeats. From 100 coins, 100, 120, 150 would be
    // sorted and pass; 100, 50, 150 would mean that the gift was taken off before it was counted
    // up.
    std::vector<int> shown;
    bool done = false;
    Built<IAttachmentsListener>()->AttachmentClaimed({{"Coin", 50}}, [&] { done = true; });
    ASSERT_TRUE(StepUntil(
        [&] {
            if (shown.empty() || shown.back() != counter())
                shown.push_back(counter());
            return done;
        },
        60));
    // The counter may still be running when the callback comes, so it gets half a second more
    // before its final value is read.
    StepSeconds(0.5f);
    if (shown.back() != counter())
        shown.push_back(counter());

    EXPECT_EQ(inventory->Coins(), coins + 50);
    EXPECT_EQ(shown.front(), coins);
    EXPECT_EQ(shown.back(), coins + 50);
    EXPECT_TRUE(std::ranges::is_sorted(shown)) << "the counter fell below what the player had";
}

TEST_F(AttachmentClaimersGameTest, AHugeLevelJumpStopsAtTheLastLevelAndANegativeGiftIsSkipped)
{
    const int coins = inventory->Coins();
    const int last = progression->GetDatabase()->NumberOfAvailableLevels() - 1;

    // The negative coins are skipped without spoiling the other two items. Adding the largest int
    // to a positive level index would overflow, so the jump has to be cut to the levels that
    // exist.
    ASSERT_TRUE(Claim({{"Coin", -5}, {"BoosterBomb", 2}, {"level_progress", std::numeric_limits<int>::max()}}));

    EXPECT_EQ(inventory->Coins(), coins);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].item, "BoosterBomb");
    EXPECT_EQ(changes[0].changeByAmount, 2);
    EXPECT_TRUE(progression->GetDatabase()->GetLevel(last).IsCompleted());
    EXPECT_EQ(progression->GetFarthestCompletedLevelIndex(), progression->MaxAvailableLevel());
}

// An empty claim and one with only a negative amount both still run the callback, so whoever waits
// for it is not left hanging.
TEST_F(AttachmentClaimersGameTest, AClaimWithNothingToGrantShowsNothingButCallsBackAndAdsOffMakesAPayingUserAndSaves)
{
    EXPECT_TRUE(Claim({}));
    EXPECT_TRUE(Claim({{"Coin", -5}}));
    EXPECT_FALSE(sawRewardView);
    EXPECT_TRUE(changes.empty());

    // Fetched once and read again after the claim, which works because the claim changes this same
    // settings object.
    const auto purchases = settings->GetSettings<purchases::iap::PersistableState>();
    ASSERT_FALSE(purchases->isPayingUser);
    const int before = saves;
    Built<IAttachmentsListener>()->AdsOffClaimed();
    EXPECT_TRUE(purchases->isPayingUser);
    EXPECT_EQ(saves, before + 1);
    // The player already counts as paying, so the second call has nothing to change and does not
    // save again.
    Built<IAttachmentsListener>()->AdsOffClaimed();
    EXPECT_EQ(saves, before + 1);
}

TEST_F(AttachmentClaimersGameTest, TheConsoleCommandGrantsTheSampleGiftAsSupportWould)
{
    // The command is found by its name among those collected through reflection, so this also
    // covers that it is registered, not just that it works.
    const auto commands = runtime::CollectConsoleCommands(foundation::AssembliesScanner());
    const auto command = std::ranges::find(commands, "ClaimAttachmentsCommand", &runtime::ConsoleCommand::commandName);
    ASSERT_NE(command, commands.end());
    EXPECT_EQ(command->commandDescription, "");
    const int coins = inventory->Coins();

    command->methodInfo->Invoke({});
    ASSERT_TRUE(StepUntil(
        [&] {
            sawRewardView = sawRewardView || !drive::FindActive("GiveRewardsView").empty();
            // The command offers no callback, so the four inventory changes are the sign that the
            // gift has arrived.
            return changes.size() >= 4;
        },
        60));

    EXPECT_TRUE(sawRewardView);
    EXPECT_THAT(std::vector(rewardViewOpenAtChange.begin(), rewardViewOpenAtChange.begin() + 4), testing::Each(false));
    EXPECT_EQ(inventory->Coins(), coins + 200);
    // The unlimited lives then turn into their timer, which consumes the item.
    std::vector<std::pair<std::string, int>> granted;
    // Later changes are cut off, since the lives are consumed after they are granted and that adds
    // a change of its own.
    for (const auto& change : changes | std::views::take(4))
        granted.emplace_back(change.item, change.changeByAmount);
    EXPECT_THAT(granted,
                ElementsAre(std::pair<std::string, int>{"Coin", 200}, std::pair<std::string, int>{"BoosterRocket", 2},
                            std::pair<std::string, int>{"TicketSilver", 2},
                            std::pair<std::string, int>{"UnlimitedLives", 3600}));
}

} // namespace
} // namespace fizzmere::user_support

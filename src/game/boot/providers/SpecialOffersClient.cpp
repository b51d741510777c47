/*
 * Answers what the offers ask about their rewards and tells them when to refresh. The information
 * provider sorts items by id alone: one fixed list names the boosters, coins are picked out by
 * their own id, and the counting and support checks build on those two tests. The activation
 * context funnels four different signals into the single UpdateOffers event. The builder at the
 * end creates these two objects and the reward animator, and publishes them under the interfaces
 * that the offers use.
 */
#include "game/boot/providers/SpecialOffersClient.h"

#include "content/localization/L.h"
#include "core/text/Numbers.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "liveops/features/FeatureManagerSystem.h"
#include "liveops/features/IFeatureManager.h"
#include "player_state/inventory/IInventoryService.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/rewards/RewardView.h"

#include <algorithm>
#include <array>

namespace fizzmere::game {

namespace {

// The ids are matched exactly and case-sensitively. An id that is absent here makes
// IsItemSupported answer false, so a new kind of reward has to be added to this list before offers
// can contain it.
constexpr std::array<std::string_view, 15> BoosterTypes{"BonusDrop",
                                                        "BoosterBomb",
                                                        "BoosterClear3Rows",
                                                        "BoosterClearHorizontal",
                                                        "BoosterClearRandom",
                                                        "BoosterClearSingle",
                                                        "BoosterClearVertical",
                                                        "BoosterMagic",
                                                        "BoosterRocket",
                                                        "Coin",
                                                        "Life",
                                                        "UnlimitedLives",
                                                        "TicketBronze",
                                                        "TicketSilver",
                                                        "TicketGold"};

} // namespace

SpecialOffersRewardInformationProvider::SpecialOffersRewardInformationProvider(
    Ref<player_state::IInventoryService> inventory)
    : rewardItems(std::move(inventory))
{}

bool SpecialOffersRewardInformationProvider::IsBoosterType(const std::string& itemId)
{
    return std::ranges::find(BoosterTypes, itemId) != BoosterTypes.end();
}

// The caller gets a weak reference and so does not own the item. The id is not checked here;
// IsItemSupported is the test for that.
Weak<popups::RewardItem>
SpecialOffersRewardInformationProvider::GetBoosterItemInstance(const player_state::ItemAmount& item)
{
    return rewardItems.CreateBoosterItem(item);
}

bool SpecialOffersRewardInformationProvider::AnyCoinItem(const std::vector<player_state::ItemAmount>& items) const
{
    return std::ranges::any_of(items, [this](const auto& item) { return IsCoinItem(item); });
}

// One match is enough, and an empty list gives false. Since "Coin" counts as a booster type, a
// list holding just coins gives true here as well as in AnyCoinItem.
bool SpecialOffersRewardInformationProvider::AnyBoosterItems(const std::vector<player_state::ItemAmount>& items) const
{
    return std::ranges::any_of(
        items, [](const auto& item) { return IsBoosterType(item.itemId) || item.itemId == UnlimitedLivesId; });
}

std::optional<std::string> SpecialOffersRewardInformationProvider::GetFormattedCoinsAmount(
    const std::vector<player_state::ItemAmount>& items) const
{
    // Later coin entries are ignored: with Coin 200 followed by Coin 300, the text is made from
    // 200 alone. Without a coin entry the caller gets nullopt, not a zero.
    const auto coins = std::ranges::find_if(items, [this](const auto& item) { return IsCoinItem(item); });
    if (coins == items.end())
        return std::nullopt;
    // The item's text carries a one-character prefix before its digits.
    const std::string formatted = rewardItems.GetFormattedAmount(*coins);
    // The emptiness test is needed because substr(1) throws on an empty string. A prefix followed
    // by 250 parses to 250; text that does not parse as a whole number falls back to the entry's
    // raw amount.
    const auto amount = TryParse<std::int64_t>(formatted.empty() ? formatted : formatted.substr(1));
    return L::FormatNumber(amount.value_or(coins->amount));
}

// Counts entries, not amounts: Coin 500, BoosterBomb 3 and Life 1 give 2.
int SpecialOffersRewardInformationProvider::GetAmountOfNonCoinsItems(
    const std::vector<player_state::ItemAmount>& items) const
{
    return int(std::ranges::count_if(items, [this](const auto& item) { return !IsCoinItem(item); }));
}

bool SpecialOffersRewardInformationProvider::IsItemSupported(const player_state::ItemAmount& item) const
{
    return IsBoosterType(item.itemId) || item.itemId == UnlimitedLivesId || IsCoinItem(item);
}

// Holds on to all three sources as members, since the handlers subscribed below belong to this
// object. Which signal arrived makes no difference to listeners: UpdateOffers carries no details,
// so they have to re-evaluate every offer themselves.
SpecialOfferActivationContext::SpecialOfferActivationContext(Ref<foundation::IApplicationLifeCycleEvents> lifeCycle,
                                                             Ref<liveops::IFeatureManager> featureManager,
                                                             Ref<liveops::IFeatureSyncPoints> syncPoints)
    : lifeCycle(std::move(lifeCycle)), featureManager(std::move(featureManager)), syncPoints(std::move(syncPoints))
{
    // The parameters share the members' names and have just been moved from, so "this->" is
    // required here. Without it these lines would use the emptied parameters.
    this->featureManager->OnFeatureListUpdated.Subscribe(this, &SpecialOfferActivationContext::Raise);
    this->featureManager->OnFeatureActivated.Subscribe(this, &SpecialOfferActivationContext::RaiseForFeature);
    this->lifeCycle->ApplicationWillEnterForeground.Subscribe(this, &SpecialOfferActivationContext::Raise);
    this->syncPoints->SafeForFeaturesToSync.Subscribe(this, &SpecialOfferActivationContext::Raise);
}

// The list is taken by value, so the coroutine owns it until it is moved into the view. The
// routine ends when the view has closed, which lets the caller wait for the player.
Routine RewardAnimator::AnimateClaimingRewards(std::vector<player_state::ItemAmount> rewards)
{
    co_yield popups::GiveItemsFlow::ShowGiveItemsView(std::move(rewards), L::Get("Purchase successful"))
        ->WaitForClose();
}

// Fills the grid that AnimateClaimRewards later plays, so it has to run first.
void SpecialOfferRewardViewExtension::Initialize(const std::vector<player_state::ItemAmount>& rewards)
{
    rewardGrid->Initialize(rewards, true);
}

Routine SpecialOfferRewardViewExtension::AnimateClaimRewards()
{
    co_yield rewardGrid->Animate(true, true);
}

// The registered names are plain strings, so renaming the class or the member in C++ does not
// change them.
void SpecialOfferRewardViewExtension::Describe(TypeBuilder<SpecialOfferRewardViewExtension>& type)
{
    type.Name("SpecialOfferRewardViewExtension")
        .Base<Component>()
        .Field("rewardGrid", &SpecialOfferRewardViewExtension::rewardGrid);
}

foundation::SystemBuilder SpecialOffersClientSystemBuilder()
{
    // The lambda's parameters are the systems this one depends on. The three objects stand in the
    // same order as the interfaces they are published under, and the two lists must be kept in
    // step.
    return [](Ref<player_state::IInventoryService> inventory, Ref<foundation::IApplicationLifeCycleEvents> lifeCycle,
              Ref<liveops::IFeatureManager> featureManager, Ref<liveops::IFeatureSyncPoints> syncPoints) {
        return foundation::Publish<purchases::offers::IRewardInformationProvider, purchases::offers::IRewardAnimator,
                                   purchases::offers::ISpecialOfferActivationContext>(
            New<SpecialOffersRewardInformationProvider>(inventory), New<RewardAnimator>(),
            New<SpecialOfferActivationContext>(lifeCycle, featureManager, syncPoints));
    };
}

} // namespace fizzmere::game

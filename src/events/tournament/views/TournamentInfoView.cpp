/*
 * Shows the prize bands of one tournament rank as a grid of rows, with a button for each rank to
 * switch between them. The rank comes in as the first parameter; ViewWillAppear sets up the
 * buttons, and a click leads through TournamentButtonClicked to SelectRank, which rebuilds title,
 * rows and contestant count. AnimateAvatar works on the rows that BuildRows left in the grid, so
 * an index into the rank's prizes is also an index into Rows().
 */
#include "events/tournament/views/TournamentInfoView.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/TournamentSetup.h"
#include "events/tournament/views/RankLook.h"
#include "events/tournament/views/TournamentRankSelectButton.h"
#include "events/tournament/views/TournamentRewardItem.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "map/avatars/UserImageExtensions.h"
#include "map/avatars/UserImageWidget.h"
#include "popups/rewards/RewardGrid.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/layouts/UIGridLayout.h"

#include <fmt/format.h>

#include <numbers>

namespace fizzmere::events {

namespace {

constexpr float JumpSeconds = 1;
// The sideways swing at the middle of a jump, in the units of the pivot's position.
constexpr float JumpWidth = 50;

// A rank without a config yields an empty list, which leaves the grid without rows and the
// contestant count at 0.
std::vector<TournamentPrizeConfig> PrizesOf(TournamentRank rank)
{
    const std::optional<TournamentRankConfig> config = TournamentManager::Instance()->GetRewardsForTournamentRank(rank);
    return config ? config->prizes : std::vector<TournamentPrizeConfig>();
}

} // namespace

// Reads the rows back from the grid's children instead of keeping a list, so it can't hold on to
// destroyed rows. The order is that of the children, which BuildRows creates in the order of the
// prizes.
std::vector<Weak<TournamentRewardItem>> TournamentInfoView::Rows() const
{
    std::vector<Weak<TournamentRewardItem>> rows;
    for (const Weak<SceneObject>& child : grid->Owner()->Children())
        if (const auto row = child->GetComponent<TournamentRewardItem>(); row && child->IsActiveSelf())
            rows.push_back(row);
    return rows;
}

void TournamentInfoView::ViewLoad(const ui::ViewParameters&)
{
    const Any first = Parameter(0);
    // Without a rank as first parameter the view keeps the one it has, Bronze to begin with.
    if (const auto* given = first.TryGet<TournamentRank>())
        rank = *given;
    selectedRank = rank;
    BuildRows(rank);
    if (const auto* setup = TournamentSetup::Instance()->GetRankSetup(rank))
        title->SetText(fmt::format(fmt::runtime(L::Get("{0} Prizes")), setup->displayName));
    // The avatar stays hidden while the player just browses; AnimateAvatar turns it on.
    avatarPivot->SetActive(false);
}

void TournamentInfoView::BuildRows(TournamentRank forRank)
{
    // A rank may have another number of bands than the one shown before.
    for (const Weak<SceneObject>& earlier : grid->Owner()->Children())
        if (earlier->GetComponent<TournamentRewardItem>())
            earlier->DestroyNow();
    const std::vector<TournamentPrizeConfig> prizes = PrizesOf(forRank);
    for (std::size_t index = 0; index < prizes.size(); ++index)
    {
        const auto row = Instantiate(rewardRowTemplate, grid->Owner());
        row->Owner()->SetLocalScale(Vector3(1));
        row->Owner()->SetLayerRecursively(grid->Owner()->Layer());
        row->Owner()->SetName("RewardRow" + std::to_string(index));
        row->Owner()->SetActive(true);
        row->Init(prizes[index]);
    }
    // Laid out once, after the last row is in, since AnimateAvatar takes its path from where the
    // rows lie.
    grid->Layout();
}

void TournamentInfoView::ViewWillAppear()
{
    for (std::size_t index = 0; index < rankButtons.size(); ++index)
        if (const auto button = rankButtons[index]->GetInstance<TournamentRankSelectButton>())
        {
            // The slots carry no rank of their own: the order of rankButtons decides. Index 0
            // becomes rank 1, Bronze, and index 2 becomes rank 3, Gold.
            const auto buttonRank = static_cast<TournamentRank>(index + 1);
            button->Init(buttonRank);
            button->GetButton()->SetPayload(Any(buttonRank));
            button->GetButton()->receiver = Owner();
            // Found by name, so it has to match the name given to Method in Describe.
            button->GetButton()->methodName = "TournamentButtonClicked";
        }
    SelectRank(rank);
}

// The payload set in ViewWillAppear comes first; a click without a rank in it falls back on the
// button that sent it. With neither, the selection stays as it is.
void TournamentInfoView::TournamentButtonClicked(const ui::UIEvent& event)
{
    if (const auto* clicked = event.payload.TryGet<TournamentRank>())
        SelectRank(*clicked);
    else if (const auto button = event.sender ? event.sender->GetComponent<TournamentRankSelectButton>() : nullptr)
        SelectRank(button->Rank());
}

// Changes selectedRank alone; rank keeps the value the view was opened with.
void TournamentInfoView::SelectRank(TournamentRank selected)
{
    selectedRank = selected;
    for (const Weak<ui::UIInstantiator>& slot : rankButtons)
    {
        const auto button = slot->GetInstance<TournamentRankSelectButton>();
        if (!button)
            continue;
        button->SetSelected(button->Rank() == selected);
        if (button->Rank() == selected && selectionSprite)
        {
            // There is one selection sprite for all buttons, so it moves under the chosen one.
            // Scale and position are set again after the change of parent, to sit the same way on
            // whichever button it lands.
            selectionSprite->SetParent(button->Owner());
            selectionSprite->SetLocalScale(Vector3(1));
            selectionSprite->SetLocalPosition({0, 0, 0.05f});
        }
    }
    title->SetText(fmt::format(fmt::runtime(L::Get("{0} Prizes")), RankLook::DisplayName(selected)));
    RankLook::ApplyFontStyle(*title, selected);

    BuildRows(selected);
    // The last band's upper end serves as the number of contestants: bands that end at 1, 3 and 10
    // give 10. This relies on the prizes being listed from the best band to the last.
    const std::vector<TournamentPrizeConfig> prizes = PrizesOf(selected);
    numberOfParticipants->SetText(
        fmt::format(fmt::runtime(L::Get("{0} Contestants")), prizes.empty() ? 0 : prizes.back().rankTo));
}

// Ends at once when the index has no row. With 4 rows and target 1 the avatar pops up at row 3,
// jumps to 2 and then to 1, which takes two jumps of one second, and then row 1's rewards are
// animated.
Routine TournamentInfoView::AnimateAvatar(int targetTier)
{
    // Taken once for the whole climb, so the rows must not be rebuilt while it runs.
    // TournamentMapView::ShowReward holds the input off meanwhile, which keeps the rank buttons
    // from doing so.
    const std::vector<Weak<TournamentRewardItem>> rows = Rows();
    if (rows.empty() || targetTier < 0 || targetTier >= static_cast<int>(rows.size()))
        co_return;

    int row = static_cast<int>(rows.size()) - 1;
    const Vector3 start = rows[row]->AvatarPosition();
    // Only x and y follow the row; the pivot keeps its own depth, here and in Jump.
    avatarPivot->SetPosition({start.x, start.y, avatarPivot->Position().z});
    avatarPivot->SetActive(true);
    map::UserImageExtensions::SetCurrentUser(userImageWidget);
    co_yield FiberHelper::Wait(0.75f);
    co_yield FiberAnimation::ScaleTransform(avatarPivot, Vector3(0), Vector3(1), avatarAttentionCurve,
                                            avatarAttentionCurve.Duration());

    for (; row > targetTier; --row)
        co_yield Jump(rows[row]->AvatarPosition(), rows[row - 1]->AvatarPosition(), JumpSeconds);

    co_yield FiberHelper::Wait(0.35f);
    if (const auto rewards = rows[targetTier]->Rewards())
        co_yield rewards->Animate(true, true);
}

// Moves in a straight line and adds a sine to x. The sine is 0 at t = 0 and t = 1, so the avatar
// starts and lands on the rows' positions; at t = 0.5 it is -1, which puts the avatar 50 units to
// the negative side of the line.
Routine TournamentInfoView::Jump(Vector3 from, Vector3 to, float duration)
{
    const float z = avatarPivot->Position().z;
    // The pivot is captured as a weak reference and checked at each step, as it may be destroyed
    // during the jump.
    co_yield FiberAnimation::Animate(duration, [=, pivot = avatarPivot](float t) {
        if (pivot)
            pivot->SetPosition({from.x + t * (to.x - from.x) + JumpWidth * std::sin(-std::numbers::pi_v<float> * t),
                                from.y + t * (to.y - from.y), z});
    });
}

void TournamentInfoView::OnDestroyed()
{
    map::UserImageExtensions::OnDestroy(userImageWidget);
}

void TournamentInfoView::Describe(TypeBuilder<TournamentInfoView>& type)
{
    type.Name("TournamentInfoView")
        .Base<UIView>()
        .Field("userImageWidget", &TournamentInfoView::userImageWidget)
        .Field("rewardRowTemplate", &TournamentInfoView::rewardRowTemplate)
        .Field("title", &TournamentInfoView::title)
        .Field("numberOfParticipants", &TournamentInfoView::numberOfParticipants)
        .Field("grid", &TournamentInfoView::grid)
        .Field("selectionSprite", &TournamentInfoView::selectionSprite)
        .Field("rankButtons", &TournamentInfoView::rankButtons)
        .Field("avatarPivot", &TournamentInfoView::avatarPivot)
        .Field("avatarAttentionCurve", &TournamentInfoView::avatarAttentionCurve)
        .Method("TournamentButtonClicked", &TournamentInfoView::TournamentButtonClicked)
        .Method("DismissClicked", &TournamentInfoView::DismissClicked);
}

} // namespace fizzmere::events

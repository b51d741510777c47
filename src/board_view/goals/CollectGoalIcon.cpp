/*
 * Builds one counter per goal inside a flow layout and scales the whole row in and out. Each
 * counter turns its goal's entity into the piece on show and then follows the goal's change event
 * to keep its number current. The row's fade runs in a fiber on the manual bucket, so it advances
 * through Step. Initialize creates that fiber and has to come before Step, SetVisible or
 * IsFullyVisible.
 */
#include "board_view/goals/CollectGoalIcon.h"

#include "board/rules/components/CollectGoal.h"
#include "board_view/goals/GoalPiece.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/layouts/UIFlowLayout.h"

namespace fizzmere::board_view {

using board::CollectGoal;

namespace {

constexpr float WidthPerIcon = 120;
constexpr Vector3 HiddenScale{0.001f};

} // namespace

void CollectGoalIcon::Describe(TypeBuilder<CollectGoalIcon>& type)
{
    type.Name("CollectGoalIcon")
        .Base<Component>()
        .Field("goalPrefabLocation", &CollectGoalIcon::goalPrefabLocation)
        .Field("amountLabel", &CollectGoalIcon::amountLabel);
}

void CollectGoalIcon::Initialize(Ref<CollectGoal> shown)
{
    goal = std::move(shown);
    GoalPiece::ShowAt(goal->GetEntity(), goalPrefabLocation->Owner());
    goal->GoalChanged.Subscribe(this, [this](CollectGoal& changed) { UpdateLabel(changed.AmountLeft()); });
    // The event reports later changes, so the starting amount is written by hand.
    UpdateLabel(goal->AmountLeft());
}

void CollectGoalIcon::UpdateLabel(int amountLeft)
{
    amountLabel->SetText(std::to_string(amountLeft));
}

void CollectGoalIconArea::Describe(TypeBuilder<CollectGoalIconArea>& type)
{
    type.Name("CollectGoalIconArea")
        .Base<Component>()
        .Field("iconPrefab", &CollectGoalIconArea::iconPrefab)
        .Field("flowLayout", &CollectGoalIconArea::flowLayout)
        .Field("area", &CollectGoalIconArea::area)
        .Field("fadePivot", &CollectGoalIconArea::fadePivot)
        .Field("fadeIn", &CollectGoalIconArea::fadeIn)
        .Field("fadeOut", &CollectGoalIconArea::fadeOut);
}

void CollectGoalIconArea::Initialize(const std::vector<Ref<CollectGoal>>& goals)
{
    for (const Ref<CollectGoal>& goal : goals)
        icons.emplace_back(Instantiate(iconPrefab, flowLayout->Owner()))->Initialize(goal);
    // The area is sized for one icon and widens for the others: three goals add 2 * 120 = 240. The
    // count is signed, so no goals gives -1 and takes 120 away instead of wrapping around.
    area->SetSizeAndDoLayout(area->Size() + Vector2(WidthPerIcon * static_cast<float>(std::ssize(goals) - 1), 0));

    fadePivot->SetLocalScale(HiddenScale);
    fadePivot->SetActive(false);
    fadeFiber = New<Fiber>(FiberBucket::Manual);
}

void CollectGoalIconArea::Step()
{
    fadeFiber->Step();
}

Weak<CollectGoalIcon> CollectGoalIconArea::GetIcon(const CollectGoal& goal) const
{
    const auto icon =
        std::ranges::find_if(icons, [&](const Weak<CollectGoalIcon>& each) { return each->Goal() == &goal; });
    return icon == icons.end() ? nullptr : *icon;
}

std::vector<Weak<SceneObject>> CollectGoalIconArea::GoalPositions() const
{
    std::vector<Weak<SceneObject>> positions;
    std::ranges::transform(icons, std::back_inserter(positions), &Component::Owner);
    return positions;
}

void CollectGoalIconArea::SetVisible(bool value)
{
    // A repeated request returns here and leaves a running fade alone.
    if (std::exchange(visible, value) == value)
        return;

    if (visible)
    {
        fadePivot->SetActive(true);
        // Starts from the present scale, so turning back halfway through a fade does not make the
        // row jump.
        fadeFiber->Start(FiberAnimation::ScaleTransform(fadePivot, fadePivot->LocalScale(), Vector3(1), fadeIn, 0));
        return;
    }
    // The pivot is switched off only after the shrinking has run; done earlier, it would cut the
    // fade short.
    fadeFiber->Start(FiberHelper::RunSerial(
        FiberAnimation::ScaleTransform(fadePivot, fadePivot->LocalScale(), HiddenScale, fadeOut, 0),
        FiberHelper::RunDelayed(0, [pivot = fadePivot] { pivot->SetActive(false); })));
}

bool CollectGoalIconArea::IsFullyVisible() const
{
    // The flag already turns true when the fade-in starts, so the fiber must have ended as well.
    return visible && fadeFiber->IsTerminated();
}

} // namespace fizzmere::board_view
